/*
 * Shows a dataset's records in a grid view and turns the user's clicks, keys and edits into
 * dataset moves and writes. Drawing, record lists and single reads all go through ReadRecords,
 * which fills record snapshots for a window of positions. The dataset's current record is the
 * focus, and it also serves as the selection unless MultiSelect is on, when a set of bookmarks
 * takes over. The data link clears or prunes that set as the dataset changes. Edits are checked
 * first, then the record is focused, and only then is the field written. Footer texts are kept
 * until the data or the summary items change.
 */
#include "cxGridTableView.h"
#include "cxGrid.h"
#include "cxLocalizer.h"
#include "db/DataSet.h"
#include "rtl/Formatting.h"
#include "rtl/StrUtils.h"
#include "rtl/Utf8.h"
#include "vcl/Dialogs.h"
#include "vcl/ScreenDriver.h"
#include "vcl/UserInput.h"
#include <algorithm>

namespace {
// A static object lets Values return a reference even when there is no value at the index.
const Variant& NullVariant() {
    static const Variant n = Variant::Null();
    return n;
}
const std::string& EmptyText() {
    static const std::string e;
    return e;
}
} // namespace

// Records

const Variant& TcxCustomGridRecord::Values(int itemIndex) const {
    // A record that was never filled has no values, so every index, negative ones included, yields
    // null instead of failing.
    return itemIndex >= 0 && itemIndex < static_cast<int>(values_.size())
               ? values_[static_cast<size_t>(itemIndex)]
               : NullVariant();
}

const std::string& TcxCustomGridRecord::DisplayTexts(int itemIndex) const {
    return itemIndex >= 0 && itemIndex < static_cast<int>(texts_.size())
               ? texts_[static_cast<size_t>(itemIndex)]
               : EmptyText();
}

// Summary

TcxGridDBTableSummaryItem& TcxDataSummary::AddFooterItem(TcxGridColumn* column, TcxSummaryKind kind,
                                                         std::string format) {
    // The returned reference points into the vector, so it is good only until another item is
    // added. FieldName starts empty, which makes the footer use the column's own field.
    footer_.emplace_back();
    footer_.back().Column.Set(column);
    footer_.back().Kind = kind;
    footer_.back().Format = std::move(format);
    return footer_.back();
}

// Data controller

void TcxGridDBDataController::TViewDataLink::ActiveChanged() {
    // No selection is carried over from one opening of the dataset to the next.
    view_->ClearSelection();
}
void TcxGridDBDataController::TViewDataLink::DataSetChanged() {
    // A data change keeps the selection but for the bookmarks that no longer hold.
    view_->DropInvalidSelection();
}

int TcxGridDBDataController::RecordCount() const {
    TDataSet* ds = DataSet();
    return ds && ds->Active() ? ds->RecordCount() : 0;
}

int TcxGridDBDataController::FocusedRecordIndex() const {
    TDataSet* ds = DataSet();
    // RecNo counts from 1 and indexes here from 0, so RecNo 5 gives 4. The result is -1 when there
    // is no current record: no dataset, a closed one or an empty one.
    return ds && ds->Active() && !ds->IsEmpty() ? ds->RecNo() - 1 : -1;
}

void TcxGridDBDataController::SetFocusedRecordIndex(int index) {
    TDataSet* ds = DataSet();
    // An index out of range is ignored here, whereas FocusRecord raises for one.
    if (!ds || !ds->Active() || index < 0 || index >= ds->RecordCount()) return;
    ds->SetRecNo(index + 1);
}

Variant TcxGridDBDataController::Values(int recordIndex, int itemIndex) const {
    // Reads the texts and values of all columns of the record to return one of them. The value is
    // returned as a copy because the record is a temporary.
    return view_->ReadRecord(recordIndex).Values(itemIndex);
}

int TcxGridDBDataController::GetSelectedCount() const {
    return view_->SelectedCount();
}
TBookmark TcxGridDBDataController::GetSelectedBookmark(int i) const {
    return view_->SelectedBookmark(i);
}

// Without MultiSelect the selection is the focused record, so this deletes the current one.
void TcxGridDBDataController::DeleteSelection() {
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active()) return;
    // The bookmarks are copied first, because clearing the selection and each deletion change what
    // SelectedBookmark would return.
    std::vector<TBookmark> rows;
    for (int i = 0; i < view_->SelectedCount(); ++i)
        rows.push_back(view_->SelectedBookmark(i));
    view_->ClearSelection();
    // Deletes from the last row to the first, so rows at positions 2, 5 and 7 go in the order 7,
    // 5, 2 and the ones still to be deleted keep their positions.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        // A row that has gone since the list was made is skipped.
        if (!ds->BookmarkValid(*it)) continue;
        ds->GotoBookmark(*it);
        ds->Delete();
    }
}

// Controller

int TcxGridTableController::SelectedRecordCount() const {
    return view_->SelectedCount();
}

int TcxGridTableController::SelectedRecordIndex(int i) const {
    TDataSet* ds = view_->DataController().DataSet();
    // Gives -1 without a dataset. Otherwise the index must be below SelectedRecordCount; without
    // MultiSelect another index raises.
    return ds ? ds->PositionOfBookmark(view_->SelectedBookmark(i)) : -1;
}

int TcxGridTableController::FocusedRecordIndex() const {
    return view_->DataController().FocusedRecordIndex();
}
void TcxGridTableController::SetFocusedRecordIndex(int index) {
    view_->DataController().SetFocusedRecordIndex(index);
}

void TcxGridTableController::SelectAll() {
    // Without MultiSelect the focused record is the whole selection, so there is nothing to
    // extend.
    if (!view_->OptionsSelection.MultiSelect) return;
    view_->selected_.SelectAll(view_->DataController().DataSet());
}

void TcxGridTableController::ClearSelection() {
    view_->ClearSelection();
}

// View

TcxCustomGridTableView::TcxCustomGridTableView(TComponent* owner) : TComponent(owner) {}

TcxCustomGridTableView::~TcxCustomGridTableView() {
    BeginDestroy();
    // The link calls back into the view, so it is cut while the selection and the other members
    // still exist.
    dataController_.Detach();
    // The view does not own its columns. Clearing their back pointers keeps a column that outlives
    // the view from pointing at a destroyed object.
    for (TcxGridColumn* c : columns_)
        c->view_ = nullptr;
    columns_.clear();
}

TcxGrid* TcxCustomGridTableView::Control() const {
    // A view knows its grid only through its level, so a view not placed in a level has no
    // control.
    TcxGridLevel* level = level_.Get();
    return level ? level->Control() : nullptr;
}

void TcxCustomGridTableView::AddColumn(TcxGridColumn* c) {
    // New columns go to the end. Their place in this list is also the place of their values in
    // each record.
    columns_.push_back(c);
    c->view_ = this;
}

void TcxCustomGridTableView::RemoveColumn(TcxGridColumn* c) {
    // The column is only unlinked, not deleted, and the columns after it move down by one index.
    std::erase(columns_, c);
    c->view_ = nullptr;
}

TcxGridColumn* TcxCustomGridTableView::GetColumnByFieldName(std::string_view fieldName) const {
    // Letter case is ignored, and the first match wins when several columns show the same field.
    for (TcxGridColumn* c : columns_)
        if (SameText(c->DataBinding.FieldName, fieldName)) return c;
    return nullptr;
}

TcxGridColumn* TcxCustomGridTableView::CreateColumn() {
    // The new column belongs to the view's owner, not to the view, which merely lists it. Derived
    // views override this to create their own column class.
    auto* c = new TcxGridColumn(Owner());
    c->SetGridView(this);
    return c;
}

TcxGridColumn* TcxGridDBTableView::CreateColumn() {
    auto* c = new TcxGridDBColumn(Owner());
    c->SetGridView(this);
    return c;
}

TcxGridColumn* TcxGridDBBandedTableView::CreateColumn() {
    auto* c = new TcxGridDBBandedColumn(Owner());
    c->SetGridView(this);
    return c;
}

int TcxCustomGridTableView::SelectedCount() const {
    // With MultiSelect the focused record counts only if it is in the set, so the count can be 0
    // while a record is focused.
    if (OptionsSelection.MultiSelect) return selected_.Count();
    return dataController_.FocusedRecordIndex() >= 0 ? 1 : 0;
}

TBookmark TcxCustomGridTableView::SelectedBookmark(int i) const {
    if (OptionsSelection.MultiSelect) return selected_.At(i);
    TDataSet* ds = dataController_.DataSet();
    // The focused record is the only selected one here, so index 0 is the only valid index, and it
    // too raises when there is no current record.
    if (i != 0 || !ds || !ds->Active() || ds->IsEmpty()) throw EListError("List index out of bounds");
    return ds->GetBookmark();
}

bool TcxCustomGridTableView::RecordSelected(TBookmark b) const {
    if (!OptionsSelection.MultiSelect) {
        TDataSet* ds = dataController_.DataSet();
        return ds && ds->Active() && !ds->IsEmpty() && ds->GetBookmark() == b;
    }
    return selected_.Contains(b);
}

void TcxCustomGridTableView::SetRecordSelected(TBookmark b, bool selected) {
    // Writes to the bookmark set whatever MultiSelect says, but the set is consulted only while
    // MultiSelect is on.
    if (TDataSet* ds = dataController_.DataSet()) selected_.Set(ds, b, selected);
}

void TcxCustomGridTableView::DropInvalidSelection() {
    selected_.DropInvalid(dataController_.DataSet());
}

void TcxCustomGridTableView::ReadRecords(int top, int count,
                                         const std::function<void(TcxCustomGridRecord&)>& each) const {
    TDataSet* ds = dataController_.DataSet();
    if (!ds || !ds->Active()) return;
    // Taken once, before the walk over the window, and compared with each position to flag the
    // focused record.
    const int focused = ds->DisplayPosition();
    // The fields are looked up once for the whole window rather than for each record. Their order
    // is that of the columns.
    std::vector<TField*> fields;
    for (TcxGridColumn* c : columns_)
        fields.push_back(c->DataBinding.Field());
    ForEachRecordInWindow(ds, top, count, [&](int position) {
        TcxCustomGridRecord r;
        r.index_ = position;
        r.bookmark_ = ds->DisplayedBookmark();
        r.focused_ = position == focused;
        r.selected_ = OptionsSelection.MultiSelect ? selected_.Contains(r.bookmark_) : r.focused_;
        for (TField* f : fields) {
            // A column without a field still takes a slot, so that values stay aligned with column
            // indexes: with the middle one of three columns unbound, the record holds a value,
            // null and a value.
            r.values_.push_back(f ? f->Value() : Variant::Null());
            r.texts_.push_back(f ? f->DisplayText() : std::string());
        }
        // The record is local to this step, so the callback may move it away, as Records and
        // ReadRecord do.
        each(r);
    });
}

std::vector<TcxCustomGridRecord> TcxCustomGridTableView::Records() const {
    std::vector<TcxCustomGridRecord> out;
    TDataSet* ds = dataController_.DataSet();
    if (ds && ds->Active())
        ReadRecords(0, ds->DisplayCount(), [&](TcxCustomGridRecord& r) { out.push_back(std::move(r)); });
    return out;
}

TcxCustomGridRecord TcxCustomGridTableView::ReadRecord(int recordIndex) const {
    // If no record is visited, for example with a closed dataset, the caller gets this default
    // record with index -1 and no values.
    TcxCustomGridRecord out;
    ReadRecords(recordIndex, 1, [&](TcxCustomGridRecord& r) { out = std::move(r); });
    return out;
}

void TcxCustomGridTableView::ScrollTo(int topRecordIndex, int rows) {
    window_.ScrollTo(dataController_.DataSet(), topRecordIndex, rows);
}

bool TcxCustomGridTableView::GridFocused() const {
    TcxGrid* grid = Control();
    return grid && grid->Focused();
}

std::vector<TcxGridDrawRow> TcxCustomGridTableView::DrawRows(int rows) const {
    std::vector<TcxGridDrawRow> drawn;
    TDataSet* ds = dataController_.DataSet();
    // The window must follow the focused record before Top is read below. This also changes what
    // TopRecordIndex reports after drawing, although the method is const.
    window_.Follow(ds, rows);
    const bool focused = GridFocused();
    ReadRecords(window_.Top(), rows, [&](TcxCustomGridRecord& record) {
        // The record is moved into the row before any cell is drawn, since the cell info points at
        // it there. The handler must not keep that pointer, as the row itself is moved into the
        // result afterwards.
        TcxGridDrawRow row{std::move(record), {}, {}};
        for (TcxGridColumn* c : columns_) {
            if (!c->Visible) continue;
            const TcxCellStyle base = Styles.ContentStyle(row.Record.Index(), row.Record.Selected(), focused);
            // Each cell gets a fresh canvas filled from the base style, so colours a handler sets
            // for one cell do not carry over to the next.
            TcxCanvas canvas;
            canvas.Brush.Color = base.Color;
            canvas.Font = base.Font;
            canvas.Font.Color = base.TextColor;
            TcxGridTableDataCellViewInfo info;
            info.GridRecord = &row.Record;
            info.Item = c;
            // The column index counts hidden columns, while Cells and Styles hold only visible
            // ones. With the second of three columns hidden, the third reads text 2 and lands in
            // cell 1.
            info.Text = row.Record.DisplayTexts(c->Index());
            bool done = false;
            if (OnCustomDrawCell)
                OnCustomDrawCell(const_cast<TcxCustomGridTableView*>(this), &canvas, &info, done);
            // Taken after the handler has run, so a text or style it changed is what gets drawn.
            row.Cells.push_back(info.Text);
            row.Styles.push_back({canvas.Brush.Color, canvas.Font.Color, canvas.Font});
        }
        drawn.push_back(std::move(row));
    });
    return drawn;
}

std::string TcxCustomGridTableView::FooterText(const TcxGridColumn* column) const {
    TDataSet* data = dataController_.DataSet();
    // Zero stands for no open dataset and keeps the test below from using a kept text.
    const uint64_t opening = data && data->Active() ? data->OpenSerial() : 0;
    const uint64_t version = data ? data->DataVersion() : 0;
    // What the footer sums, so that a summary changed since is computed again.
    std::string summary;
    // Joins the settings of this column's items into one string to compare. A single skSum item
    // with the format ",0" and no field name gives "1|,0|;".
    for (const auto& item : dataController_.Summary().FooterSummaryItems())
        if (item.Column.Get() == column)
            summary +=
                std::to_string(static_cast<int>(item.Kind)) + '|' + item.Format + '|' + item.FieldName + ';';
    // A column asked for the first time gets an empty entry here, whose opening of 0 cannot match.
    FooterKept& kept = footers_[column];
    if (opening != 0 && kept.opening == opening && kept.data == version && kept.summary == summary)
        return kept.text;
    kept = {opening, version, summary, ComputeFooterText(column)};
    return kept.text;
}

std::string TcxCustomGridTableView::ComputeFooterText(const TcxGridColumn* column) const {
    for (const auto& item : dataController_.Summary().FooterSummaryItems()) {
        // The first item of this column with a kind other than skNone decides the text; later ones
        // are not shown.
        if (item.Column.Get() != column || item.Kind == skNone) continue;
        double value = 0;
        if (item.Kind == skCount) {
            // A count takes all records, whether or not the column's field is null in them.
            value = dataController_.RecordCount();
        } else {
            TDataSet* ds = dataController_.DataSet();
            const std::string name = item.FieldName.empty() ? column->DataBinding.FieldName : item.FieldName;
            TField* f = ds && ds->Active() ? ds->FindField(name) : nullptr;
            if (!f) return {};
            int n = 0;
            // The first value that is not null seeds the minimum or maximum. Starting from 0
            // instead would give a maximum of 0 for -5 and -3, where the right one is -3.
            bool first = true;
            ForEachRecordInWindow(ds, 0, ds->DisplayCount(), [&](int) {
                // Null values take no part in the result: 10, null and 20 average to 30 / 2 = 15.
                if (f->IsNull()) return;
                const double v = f->AsFloat();
                ++n;
                if (item.Kind == skSum || item.Kind == skAverage)
                    value += v;
                else if (first)
                    value = v;
                else if (item.Kind == skMin)
                    value = std::min(value, v);
                else if (item.Kind == skMax)
                    value = std::max(value, v);
                first = false;
            });
            // With no values to average the result is 0, which also avoids dividing by zero.
            if (item.Kind == skAverage) value = n ? value / n : 0;
        }
        return item.Format.empty() ? FloatToStr(value) : FormatFloat(item.Format, value);
    }
    return {};
}

std::string TcxCustomGridTableView::GroupByBoxText() const {
    return cxGetResourceString("scxGridGroupByBoxCaption",
                               "Drag a column header here to group by that column");
}

void TcxCustomGridTableView::ApplyBestFit() {
    // The records are read once for all columns, so the cost grows with the size of the dataset.
    const auto records = Records();
    for (TcxGridColumn* c : columns_) {
        if (!c->Visible) continue;
        // Lengths are counted after decoding, so a letter that takes several bytes in UTF-8 does
        // not widen the column by each of them.
        size_t chars = Utf8Decode(c->Caption).size();
        for (const auto& r : records)
            chars = std::max(chars, Utf8Decode(r.DisplayTexts(c->Index())).size());
        // Ten characters give 10 * 7 + 12 = 82. An empty column gives 12, which the default
        // minimum width raises to 20.
        c->Width = std::max(c->MinWidth, static_cast<int>(chars) * 7 + 12);
    }
}

// The user's input

void TcxCustomGridTableView::FocusRecord(int recordIndex) {
    TDataSet* ds = dataController_.DataSet();
    // Input on a record that does not exist raises instead of being ignored, so the callers can
    // rely on an open dataset once this method returns.
    if (!ds || !ds->Active() || recordIndex < 0 || recordIndex >= ds->DisplayCount())
        throw EDriverFailure(TUserInput::Describe(this) + " has no record " + std::to_string(recordIndex));
    // Input on the record being edited or inserted stays on it rather than moving, which would post it.
    if ((ds->State() == dsEdit || ds->State() == dsInsert) && recordIndex == ds->DisplayPosition()) return;
    GoToDisplayedRecord(ds, recordIndex);
}

void TcxCustomGridTableView::UserClickRecord(int recordIndex, TShiftState shift) {
    TDataSet* ds = dataController_.DataSet();
    // The position must be noted before the move. It is where a Shift range starts when the anchor
    // is not found.
    const int before = ds && ds->Active() ? std::max(ds->DisplayPosition(), 0) : 0;
    FocusRecord(recordIndex);
    if (!OptionsSelection.MultiSelect) return;
    const TBookmark b = ds->GetBookmark();
    if (shift.Contains(ssShift)) {
        // The anchor is where the last click without Shift landed. With the anchor at 2,
        // Shift+click on 5 selects 2 to 5; adding Ctrl keeps what was selected before. The anchor
        // stays at 2, so the next Shift+click starts there again.
        const int anchored = ds->PositionOfBookmark(anchor_);
        if (!shift.Contains(ssCtrl)) ClearSelection();
        selected_.AddRange(ds, anchored >= 0 ? anchored : before, std::max(ds->RecNo() - 1, 0));
        return;
    }
    anchor_ = b;
    if (shift.Contains(ssCtrl)) {
        // Ctrl+click flips only this record and leaves the others as they are.
        SetRecordSelected(b, !RecordSelected(b));
    } else {
        ClearSelection();
        SetRecordSelected(b, true);
    }
}

void TcxCustomGridTableView::UserDblClickRecord(int recordIndex, TcxGridColumn* column) {
    // A double click counts as a plain click first, so the handlers find the record focused and,
    // with MultiSelect, as the only selected one.
    UserClickRecord(recordIndex, {});
    if (OnCellDblClick) {
        // The record and the cell info live only for the duration of the call. The column may be
        // null, and the text is then empty.
        TcxCustomGridRecord record = ReadRecord(recordIndex);
        TcxGridTableDataCellViewInfo cell;
        cell.GridRecord = &record;
        cell.Item = column;
        cell.Text = column ? record.DisplayTexts(column->Index()) : std::string();
        bool handled = false;
        OnCellDblClick(this, &cell, mbLeft, {}, handled);
    }
    if (OnDblClick) OnDblClick(this);
}

// Callers run this before FocusRecord, so refused input leaves the dataset where it was. Editing
// must be allowed by the view, the column and its editor properties, and the column must be
// visible.
void TcxCustomGridTableView::CheckEditable(TcxGridColumn* column) const {
    if (!column || column->GridView() != this)
        throw EDriverFailure(TUserInput::Describe(this) + ": the column is not one of the view's");
    if (!column->Visible || !OptionsData.Editing || !column->Options.Editing ||
        column->Properties()->ReadOnly)
        throw EDriverFailure("the user cannot edit " + TUserInput::Describe(column));
}

void TcxCustomGridTableView::UserEditCell(int recordIndex, TcxGridColumn* column, const std::string& text) {
    CheckEditable(column);
    FocusRecord(recordIndex);
    // Clearing the cell stores null rather than an empty string.
    Variant value = text.empty() ? Variant::Null() : Variant(text);
    std::string errorText;
    bool error = false;
    // Validation comes before the dataset enters edit state here, so a rejected value is reported
    // without being written to the field.
    if (column->Properties()->OnValidate) column->Properties()->OnValidate(column, value, errorText, error);
    if (error) {
        MessageDlg(errorText.empty()
                       ? cxGetResourceString("scxMaskEditInvalidEditValue", "Invalid input value")
                       : errorText,
                   mtError, {mbOK});
        return;
    }
    // The value reaches the field unless the handler already put it there (or moved on).
    TField* f = column->DataBinding.Field();
    TDataSet* ds = dataController_.DataSet();
    // The values are compared as text, so typing "12" over the number 12 starts no edit and fires
    // no change event.
    if (!f || VarToStr(f->Value()) == VarToStr(value)) return;
    // A record already being edited or inserted stays in that state, together with its other
    // pending changes.
    if (ds->State() != dsEdit && ds->State() != dsInsert) ds->Edit();
    // The value is not posted here; it stays pending in the edited record.
    f->SetValue(value);
    if (column->Properties()->OnEditValueChanged) column->Properties()->OnEditValueChanged(column);
}

void TcxCustomGridTableView::UserClickCellButton(int recordIndex, TcxGridColumn* column, int buttonIndex) {
    CheckEditable(column);
    auto* props = column->PropertiesAs<TcxButtonEditProperties>();
    // The button is checked before the record is focused, so a wrong index does not move the
    // dataset.
    if (!props || buttonIndex < 0 || buttonIndex >= static_cast<int>(props->Buttons.size()))
        throw EDriverFailure(TUserInput::Describe(column) + " has no button " + std::to_string(buttonIndex));
    FocusRecord(recordIndex);
    if (props->OnButtonClick) props->OnButtonClick(column, buttonIndex);
}

void TcxCustomGridTableView::UserToggleCheck(int recordIndex, TcxGridColumn* column) {
    CheckEditable(column);
    auto* props = column->PropertiesAs<TcxCheckBoxProperties>();
    if (!props) throw EDriverFailure(TUserInput::Describe(column) + " is no check box column");
    FocusRecord(recordIndex);
    TField* f = column->DataBinding.Field();
    if (!f) return;
    TDataSet* ds = dataController_.DataSet();
    // Whatever differs from ValueChecked counts as unticked, null included, so the first toggle of
    // a null field stores ValueChecked.
    const bool checked = VarToStr(f->Value()) == VarToStr(props->ValueChecked);
    if (ds->State() != dsEdit && ds->State() != dsInsert) ds->Edit();
    f->SetValue(checked ? props->ValueUnchecked : props->ValueChecked);
    // OnChange sees the new value while the record is still being edited, and OnEditValueChanged
    // runs after the post. If the post raises, the second event does not come.
    if (props->OnChange) props->OnChange(column);
    ds->Post(); // a tick is posted at once
    if (props->OnEditValueChanged) props->OnEditValueChanged(column);
}

void TcxCustomGridTableView::UserKeyDown(WORD key, TShiftState shift, int pageRows) {
    TDataSet* ds = dataController_.DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty()) return;
    const bool extend = OptionsSelection.MultiSelect && shift.Contains(ssShift);
    // Every movement key goes through here. Without Shift the old selection is dropped and the
    // record reached becomes the selected one. With Shift the record being left is added as well,
    // so Shift+Down from row 3 selects rows 3 and 4.
    auto move = [&](auto step) {
        if (extend)
            SetRecordSelected(ds->GetBookmark(), true);
        else if (OptionsSelection.MultiSelect)
            ClearSelection();
        step();
        // Reads the bookmark again because the step may have changed the current record. At the
        // end of the data it may be the same record, which simply stays selected.
        if (OptionsSelection.MultiSelect) SetRecordSelected(ds->GetBookmark(), true);
    };
    switch (key) {
    case VK_DOWN:
        move([&] { ds->Next(); });
        break;
    case VK_UP:
        move([&] { ds->Prior(); });
        break;
    case VK_NEXT:
        // PageTarget gives a position counted from 0 and RecNo counts from 1, hence the added 1.
        move([&] { ds->SetRecNo(TGridWindow::PageTarget(ds, 1, pageRows) + 1); });
        break;
    case VK_PRIOR:
        move([&] { ds->SetRecNo(TGridWindow::PageTarget(ds, -1, pageRows) + 1); });
        break;
    case VK_HOME:
        move([&] { ds->First(); });
        break;
    case VK_END:
        move([&] { ds->Last(); });
        break;
    case 'A':
        // Selects all without moving the focus, so it does not go through move, which would clear
        // the selection first.
        if (OptionsSelection.MultiSelect && shift.Contains(ssCtrl)) selected_.SelectAll(ds);
        break;
    default:
        break;
    }
}
