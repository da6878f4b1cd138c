/*
 * Presents a dataset's records as rows and its fields as columns, and turns mouse and key input
 * into moves of the dataset. The current row is not stored here: it is the dataset's own position,
 * while the selection is a list of bookmarks and the current column an index. The data link
 * reports opening, closing and layout changes, on which columns still in the default state are
 * rebuilt. The functions at the end send simulated clicks through TUserInput before they reach the
 * grid's own handlers.
 */
#include "DBGrid.h"
#include "ScreenDriver.h"
#include "UserInput.h"
#include "db/DataSet.h"
#include <algorithm>

// Columns

std::string TColumnTitle::Caption() const {
    if (caption_) return *caption_;
    if (TField* f = column_->Field()) return f->GetDisplayLabel();
    return column_->FieldName;
}

TField* TColumn::Field() const {
    TDataSet* ds = grid_ ? grid_->DataSet() : nullptr;
    return ds && ds->Active() && !FieldName.empty() ? ds->FindField(FieldName) : nullptr;
}

TAlignment TColumn::Alignment() const {
    if (alignment_) return *alignment_;
    if (TField* f = Field()) return f->Alignment;
    return taLeftJustify;
}

int TColumn::Width() const {
    if (width_) return *width_;
    // A field with DisplayWidth 10 gives 10 * 7 + 4 = 74 pixels; without a usable width the column
    // takes 64.
    if (TField* f = Field(); f && f->DisplayWidth > 0) return f->DisplayWidth * 7 + 4;
    return 64;
}

int TColumn::Index() const {
    return grid_ ? grid_->Columns().IndexOf(this) : -1;
}

std::string TColumn::DisplayText() const {
    TField* f = Field();
    return f ? f->DisplayText() : std::string();
}

TColumn* TDBGridColumns::Add() {
    // The first explicit Add discards the automatically built columns, so pointers to them become
    // invalid. From then on the grid leaves the list alone until RebuildColumns is called; Clear
    // keeps the customized state, so a cleared list stays empty.
    if (state_ == csDefault) {
        items_.clear();
        state_ = csCustomized;
    }
    items_.push_back(std::make_unique<TColumn>(grid_));
    return items_.back().get();
}

void TDBGridColumns::Delete(int i) {
    items_.erase(items_.begin() + i);
}

void TDBGridColumns::Clear() {
    items_.clear();
}

int TDBGridColumns::IndexOf(const TColumn* c) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == c) return static_cast<int>(i);
    return -1;
}

void TDBGridColumns::RebuildColumns() {
    items_.clear();
    state_ = csDefault;
    TDataSet* ds = grid_->DataSet();
    if (!ds || !ds->Active()) return;
    for (TField* f : ds->Fields()) {
        if (!f->Visible) continue;
        items_.push_back(std::make_unique<TColumn>(grid_));
        items_.back()->FieldName = f->FieldName;
    }
}

// Selected rows

TDataSet* TBookmarkList::DataSet() const {
    return grid_->DataSet();
}

bool TBookmarkList::CurrentRowSelected() const {
    TDataSet* ds = DataSet();
    return ds && ds->Active() && !ds->IsEmpty() && rows_.Contains(ds->GetBookmark());
}

void TBookmarkList::SetCurrentRowSelected(bool selected) {
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty()) return;
    rows_.Set(ds, ds->GetBookmark(), selected);
}

bool TBookmarkList::Refresh() {
    return rows_.DropInvalid(DataSet());
}

void TBookmarkList::SelectRange(int from, int to) {
    rows_.AddRange(DataSet(), from, to);
}

void TBookmarkList::SelectAll() {
    rows_.SelectAll(DataSet());
}

void TBookmarkList::Invert() {
    rows_.Invert(DataSet());
}

void TBookmarkList::Delete() {
    TDataSet* ds = DataSet();
    if (!ds) return;
    // The deletion works on a copy because the selection is emptied first; if a delete throws, the
    // remaining rows are no longer selected. Rows go from last to first, and a bookmark that has
    // become invalid meanwhile is skipped.
    const std::vector<TBookmark> rows = rows_.Items();
    rows_.Clear();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (!ds->BookmarkValid(*it)) continue;
        ds->GotoBookmark(*it);
        ds->Delete();
    }
}

// Grid

TDBGrid::TDBGrid(TComponent* owner) : TWinControl(owner) {
    TabStop = true;
    Color = clWindow;
    Width = 320;
    Height = 120;
}

TDBGrid::~TDBGrid() {
    // The link is declared before the columns and the selection and so is destroyed after them.
    // Letting go of the source here means a resulting LinkActive call still finds both alive.
    link_.SetDataSource(nullptr);
}

void TDBGrid::LinkActive(bool active) {
    // The selection is dropped on opening as well as on closing, for customized columns too.
    selectedRows_.Clear();
    if (columns_.State() == csDefault) columns_.RebuildColumns();
    if (!active) selectedIndex_ = 0;
}

void TDBGrid::LayoutChanged() {
    if (columns_.State() == csDefault) columns_.RebuildColumns();
}

void TDBGrid::SetSelectedIndex(int index) {
    if (columns_.Count() == 0) {
        selectedIndex_ = 0;
        return;
    }
    selectedIndex_ = std::clamp(index, 0, columns_.Count() - 1);
}

TField* TDBGrid::SelectedField() const {
    // Deleting columns does not adjust selectedIndex_, so it can lie past the end; the result is
    // then null.
    return selectedIndex_ < columns_.Count() ? columns_.Items(selectedIndex_)->Field() : nullptr;
}

std::vector<TDBGridRow> TDBGrid::Rows() const {
    std::vector<TDBGridRow> rows;
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active()) return rows;
    // Taken before the walk, because the cell texts and bookmarks below are read from whichever
    // record the walk has reached.
    const int current = ds->DisplayPosition();
    ForEachRecordInWindow(ds, 0, ds->DisplayCount(), [&](int position) {
        TDBGridRow row;
        row.Bookmark = ds->DisplayedBookmark();
        row.Current = position == current;
        row.Selected = selectedRows_.Contains(row.Bookmark);
        // Hidden columns add no cell, so cell numbers can differ from column numbers: with column
        // 1 of three hidden, Cells[1] belongs to column 2.
        for (int c = 0; c < columns_.Count(); ++c)
            if (columns_[c]->Visible) row.Cells.push_back(columns_[c]->DisplayText());
        rows.push_back(std::move(row));
    });
    return rows;
}

int TDBGrid::VisibleRowCount() const {
    // Inside the border: the titles take a row, and columns wider than the grid a scroll bar.
    constexpr int kBorders = 4, kScrollBar = 17;
    int columnsWidth = 0;
    for (int i = 0; i < columns_.Count(); ++i)
        if (columns_[i]->Visible) columnsWidth += columns_[i]->Width();
    // With the default size of 320 by 120 and titles shown, 120 - 4 - 18 leaves 98 pixels for
    // rows. Columns wider than 299 in total bring the scroll bar and leave 81.
    int height = Height - kBorders - (Options.Contains(dgTitles) ? RowPitch() : 0);
    if (columnsWidth > Width - kBorders - kScrollBar) height -= kScrollBar;
    return RowsThatFit(height, RowPitch());
}

void TDBGrid::UserScroll(int topRow) {
    window_.ScrollTo(DataSet(), topRow, VisibleRowCount());
}

void TDBGrid::UserClickCell(int row, int column, TShiftState shift) {
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active() || row < 0 || row >= ds->DisplayCount())
        throw EDriverFailure(TUserInput::Describe(this) + " has no row " + std::to_string(row));
    // Remembered before the move, as the start of a Shift range when the anchor's record can't be
    // found.
    const int before = std::max(ds->DisplayPosition(), 0);
    GoToDisplayedRecord(ds, row);
    // From here row is the position the dataset reports after the move; RecNo counts from 1, and
    // max keeps the result from going below 0.
    row = std::max(ds->RecNo() - 1, 0);
    SetSelectedIndex(column);
    if (Options.Contains(dgMultiSelect)) {
        if (shift.Contains(ssShift)) {
            // A Shift click leaves the anchor where it was, so ranges pivot on it: a plain click
            // on row 2, then Shift clicks on 5 and 8, select from 2 to 5 and then from 2 to 8.
            const int anchored = ds->PositionOfBookmark(anchor_);
            if (!shift.Contains(ssCtrl)) selectedRows_.Clear();
            selectedRows_.SelectRange(anchored >= 0 ? anchored : before, row);
        } else if (shift.Contains(ssCtrl)) {
            selectedRows_.SetCurrentRowSelected(!selectedRows_.CurrentRowSelected());
            anchor_ = ds->GetBookmark();
        } else {
            selectedRows_.Clear();
            selectedRows_.SetCurrentRowSelected(true);
            anchor_ = ds->GetBookmark();
        }
    }
    // SetSelectedIndex clamps a column out of range, but the event is raised only for a column
    // that really exists.
    if (OnCellClick && column >= 0 && column < columns_.Count()) OnCellClick(columns_[column]);
}

void TDBGrid::UserTitleClick(int column) {
    if (!Options.Contains(dgTitles)) throw EDriverFailure(TUserInput::Describe(this) + " shows no titles");
    if (column < 0 || column >= columns_.Count())
        throw EDriverFailure(TUserInput::Describe(this) + " has no column " + std::to_string(column));
    if (OnTitleClick) OnTitleClick(columns_[column]);
}

void TDBGrid::KeyDown(WORD& key, TShiftState shift) {
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active()) return;
    const bool multi = Options.Contains(dgMultiSelect);
    // Wraps each row move with the selection change. With Shift, the row being left and the row
    // reached are both marked; without it the selection is cleared and the new row is not
    // selected. Without dgMultiSelect only the step runs.
    auto move = [&](auto step) {
        if (multi && shift.Contains(ssShift))
            selectedRows_.SetCurrentRowSelected(true);
        else if (multi)
            selectedRows_.Clear();
        step();
        if (multi && shift.Contains(ssShift)) selectedRows_.SetCurrentRowSelected(true);
    };
    switch (key) {
    case VK_DOWN:
        move([&] { ds->Next(); });
        break;
    case VK_UP:
        move([&] { ds->Prior(); });
        break;
    case VK_NEXT:
        // PageTarget's result is a position counted from 0, hence the 1 added for SetRecNo.
        move([&] { ds->SetRecNo(TGridWindow::PageTarget(ds, 1, VisibleRowCount()) + 1); });
        break;
    case VK_PRIOR:
        move([&] { ds->SetRecNo(TGridWindow::PageTarget(ds, -1, VisibleRowCount()) + 1); });
        break;
    case VK_LEFT:
        SetSelectedIndex(selectedIndex_ - 1);
        break;
    case VK_RIGHT:
        SetSelectedIndex(selectedIndex_ + 1);
        break;
    case VK_HOME:
        // Home and End move between records only with Ctrl; alone they change the current column
        // and leave the selection as it is.
        if (shift.Contains(ssCtrl))
            move([&] { ds->First(); });
        else
            SetSelectedIndex(0);
        break;
    case VK_END:
        if (shift.Contains(ssCtrl))
            move([&] { ds->Last(); });
        else
            SetSelectedIndex(columns_.Count() - 1);
        break;
    default:
        return;
    }
}

void UserClickGridRow(TDBGrid* grid, int row, TShiftState shift) {
    TUserInput::RequireReachable(grid);
    TUserInput::Run(grid, [=] {
        // When the focus can't be taken, the click ends here and the current record stays.
        if (!TUserInput::FocusForClick(grid)) return;
        grid->UserClickCell(row, grid->SelectedIndex(), shift);
    });
}

void UserDblClickGridRow(TDBGrid* grid, int row) {
    TUserInput::RequireReachable(grid);
    TUserInput::Run(grid, [=] {
        if (!TUserInput::FocusForClick(grid)) return;
        grid->UserClickCell(row, grid->SelectedIndex(), {});
        grid->DblClick();
    });
}

void UserClickGridTitle(TDBGrid* grid, int column) {
    TUserInput::RequireReachable(grid);
    // Unlike the row clicks, a title click does not ask for the focus first.
    TUserInput::Run(grid, [=] { grid->UserTitleClick(column); });
}
