/*
 * Keeps a field's text and the checked item in step through value_, which is also what gets
 * written back. DataChange brings the field in through SetValue; a user's choice must first get
 * the record into edit mode, then Click takes the item's value.
 */
#include "DBRadioGroup.h"

TDBRadioGroup::TDBRadioGroup(TComponent* owner) : TCustomRadioGroup(owner) {
    link_.Bind(
        this, [this] { DataChange(); }, [this](TField* f) { f->SetAsString(value_); });
}

void TDBRadioGroup::SetDataField(std::string name) {
    link_.FieldName = std::move(name);
    DataChange();
}

// An empty or missing entry in values_ falls back to the caption: with values "A", "" and captions
// "Yes", "No", item 1 gives "No".
std::string TDBRadioGroup::ButtonValue(int index) const {
    if (index < 0) return {};
    if (index < values_.Count() && !values_[index].empty()) return values_[index];
    return index < Items().Count() ? Items()[index] : std::string();
}

void TDBRadioGroup::SetValue(const std::string& v) {
    value_ = v;
    // The first matching item is checked; with none the index is -1, yet value_ keeps the text.
    int found = -1;
    for (int i = 0; i < Items().Count() && found < 0; ++i)
        if (ButtonValue(i) == v) found = i;
    // Makes a Click raised by this index change return at once, so it cannot mark the field as
    // changed.
    inSetValue_ = true;
    TCustomRadioGroup::SetItemIndex(found);
    inSetValue_ = false;
    if (OnChange) OnChange(this);
}

void TDBRadioGroup::SetItemIndex(int index) {
    TCustomRadioGroup::SetItemIndex(index);
}

void TDBRadioGroup::Click() {
    if (inSetValue_) return;
    if (ItemIndex() >= 0) {
        value_ = ButtonValue(ItemIndex());
        if (OnChange) OnChange(this);
    }
    if (link_.Editing()) link_.ControlChanged();
    TCustomRadioGroup::Click();
}

void TDBRadioGroup::UserChoose(int index) {
    if (ReadOnly || !link_.CanModify() || !link_.Edit()) return;
    TCustomRadioGroup::UserChoose(index);
}

void TDBRadioGroup::DataChange() {
    TField* f = link_.Field();
    const std::string v = f ? f->AsString() : std::string();
    link_.Show([&] { SetValue(v); });
}

void TDBRadioGroup::DoExit() {
    link_.UpdateRecord();
    TCustomRadioGroup::DoExit();
}
