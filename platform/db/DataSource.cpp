/*
 * Relays dataset events through a data source to its links, which turn them into virtual calls
 * and, in the field link, into callbacks. Attaching a link, swapping the dataset or switching
 * Enabled also ends in a deUpdateState event, so links recompute their state on one path. Source
 * and link point at each other: SetDataSource keeps the link's pointer and links_ in step. Each
 * link remembers its last active and editing flags and reports only differences.
 */
#include "DataSource.h"
#include "DataSet.h"
#include "rtl/StrUtils.h"
#include <algorithm>

TDataLink::~TDataLink() {
    // Virtual calls made from here reach the base versions, so a derived link's callbacks do not
    // run for this detach.
    SetDataSource(nullptr);
}

void TDataLink::SetDataSource(TDataSource* ds) {
    if (ds == dataSource_) return;
    if (dataSource_) std::erase(dataSource_->links_, this);
    dataSource_ = ds;
    if (ds) ds->links_.push_back(this);
    // Sent even when ds is null, so a link that was active learns that it no longer is.
    DataEvent(TDataEvent::deUpdateState, nullptr);
}

TDataSet* TDataLink::DataSet() const {
    return dataSource_ ? dataSource_->DataSet() : nullptr;
}

bool TDataLink::Active() const {
    return dataSource_ && dataSource_->Enabled() && DataSet() && DataSet()->Active();
}

bool TDataLink::Editing() const {
    if (!Active()) return false;
    const auto s = DataSet()->State();
    return s == dsEdit || s == dsInsert;
}

bool TDataLink::Edit() {
    if (ReadOnly || !Active()) return false;
    if (!Editing() && dataSource_->AutoEdit) DataSet()->Edit();
    // Asks again instead of assuming success: with AutoEdit off, the result is true only if the
    // dataset was already editing.
    return Editing();
}

void TDataLink::UpdateRecord() {
    UpdateData();
}

void TDataLink::DataEvent(TDataEvent event, TField* field) {
    const bool active = Active();
    if (active != lastActive_) {
        // Stored before the call, so an event raised inside ActiveChanged does not report the same
        // change twice.
        lastActive_ = active;
        ActiveChanged();
    }
    const bool editing = Editing();
    if (editing != lastEditing_) {
        lastEditing_ = editing;
        EditingChanged();
    }
    // deUpdateState has no case below; its whole effect is the two flag checks above.
    if (!active && event != TDataEvent::deUpdateState) return;
    switch (event) {
    case TDataEvent::deFieldChange:
        RecordChanged(field);
        break;
    case TDataEvent::deRecordChange:
        RecordChanged(nullptr);
        break;
    case TDataEvent::deDataSetChange:
        DataSetChanged();
        break;
    case TDataEvent::deDataSetScroll:
        // Unless overridden, this falls through DataSetChanged to RecordChanged(nullptr), so a
        // scroll refreshes a field link too.
        DataSetScrolled();
        break;
    case TDataEvent::deLayoutChange:
        LayoutChanged();
        break;
    case TDataEvent::deUpdateRecord:
        UpdateData();
        break;
    case TDataEvent::deFocusControl:
        FocusControl(field);
        break;
    default:
        break;
    }
}

TField* TFieldDataLink::Field() const {
    TDataSet* ds = DataSet();
    return ds && ds->Active() ? ds->FindField(FieldName) : nullptr;
}

void TFieldDataLink::Reset() {
    modified_ = false;
    if (OnDataChange) OnDataChange();
}

void TFieldDataLink::ActiveChanged() {
    modified_ = false;
    if (OnActiveChange) OnActiveChange();
    if (OnDataChange) OnDataChange();
}

void TFieldDataLink::RecordChanged(TField* field) {
    // A null field means the whole record, so it passes; another field's change must not discard
    // this control's pending text.
    if (field && field != Field()) return;
    modified_ = false;
    if (OnDataChange) OnDataChange();
}

void TFieldDataLink::EditingChanged() {
    if (OnEditingChange) OnEditingChange();
}

void TFieldDataLink::UpdateData() {
    if (!modified_) return;
    // Cleared first, so a nested UpdateData during the callback returns at once.
    modified_ = false;
    if (OnUpdateData) OnUpdateData();
}

void TFieldDataLink::FocusControl(TField* field) {
    if (field && field == Field() && OnFocusControl) OnFocusControl();
}

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource() {
    SetDataSet(nullptr);
    // Each SetDataSource(nullptr) erases from links_, so the loop needs a copy.
    auto links = links_;
    for (TDataLink* l : links)
        l->SetDataSource(nullptr);
}

void TDataSource::Notification(TComponent* c, TOperation op) {
    if (op == TOperation::opRemove && c == dataSet_) {
        // Cleared before the event, because links answering it ask for the dataset's state.
        dataSet_ = nullptr;
        DataEvent(TDataEvent::deUpdateState, nullptr);
    }
    TComponent::Notification(c, op);
}

void TDataSource::SetDataSet(TDataSet* ds) {
    if (ds == dataSet_) return;
    if (dataSet_) {
        dataSet_->RemoveDataSource(this);
        RemoveFreeNotification(dataSet_);
    }
    dataSet_ = ds;
    if (ds) {
        ds->AddDataSource(this);
        FreeNotification(ds);
    }
    DataEvent(TDataEvent::deUpdateState, nullptr);
}

void TDataSource::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    DataEvent(TDataEvent::deUpdateState, nullptr);
}

TDataSetState TDataSource::State() const {
    // A disabled source reports dsInactive, so disabling it over a browsing dataset counts as a
    // state change.
    return dataSet_ && enabled_ ? dataSet_->State() : dsInactive;
}

void TDataSource::DataEvent(TDataEvent event, TField* field) {
    if (event == TDataEvent::deUpdateState) {
        const TDataSetState s = State();
        const bool changed = s != lastState_;
        lastState_ = s;
        // Handlers may attach or detach links, which changes links_ during the loop.
        auto links = links_;
        for (TDataLink* l : links)
            l->DataEvent(event, field);
        if (changed && OnStateChange) OnStateChange(this);
        return;
    }
    if (!enabled_) return;
    auto links = links_;
    for (TDataLink* l : links)
        l->DataEvent(event, field);
    // Runs after the links have written their pending text, so the handler sees the updated
    // fields.
    if (event == TDataEvent::deUpdateRecord && OnUpdateData) OnUpdateData(this);
    if ((event == TDataEvent::deFieldChange || event == TDataEvent::deRecordChange ||
         event == TDataEvent::deDataSetChange || event == TDataEvent::deDataSetScroll) &&
        OnDataChange)
        OnDataChange(this, field);
}
