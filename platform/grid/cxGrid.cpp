/*
 * Keeps the links between a grid, its levels and their views, and passes keys, scrolling and
 * record choice to the active view. Each link is held at both ends, so AddLevel, RemoveLevel,
 * SetGridView and the destructors change both together. The active view is looked up on each call.
 */
#include "cxGrid.h"
#include "vcl/ScreenDriver.h"
#include "vcl/UserInput.h"

TcxGridLevel::~TcxGridLevel() {
    BeginDestroy();
    if (TcxGrid* grid = grid_.Get()) grid->RemoveLevel(this);
    if (TcxCustomGridTableView* view = view_.Get()) view->level_.Set(nullptr);
}

// The old view is unlinked before the new one is linked, so setting the same view again still ends
// with both ends joined. Null just empties the level.
void TcxGridLevel::SetGridView(TcxCustomGridTableView* view) {
    if (TcxCustomGridTableView* old = view_.Get()) old->level_.Set(nullptr);
    view_.Set(view);
    if (view) view->level_.Set(this);
}

TcxGrid::TcxGrid(TComponent* owner) : TWinControl(owner) {
    TabStop = true;
    Color = clWindow;
    Width = 250;
    Height = 200;
}

TcxGrid::~TcxGrid() {
    BeginDestroy();
    // The levels are released, not deleted. Clearing their link first keeps a level destroyed
    // later from calling RemoveLevel on a grid that is gone.
    for (TcxGridLevel* level : levels_)
        level->grid_.Set(nullptr);
    levels_.clear();
}

void TcxGrid::AddLevel(TcxGridLevel* level) {
    // Adding a level twice is ignored, which keeps it from being listed twice.
    if (!level || level->grid_.Get() == this) return;
    if (TcxGrid* other = level->grid_.Get()) other->RemoveLevel(level);
    levels_.push_back(level);
    level->grid_.Set(this);
}

void TcxGrid::RemoveLevel(TcxGridLevel* level) {
    std::erase(levels_, level);
    // A level of another grid keeps its link, as only a link to this grid is cleared.
    if (level->grid_.Get() == this) level->grid_.Set(nullptr);
}

TcxCustomGridTableView* TcxGrid::ActiveView() const {
    for (TcxGridLevel* level : levels_)
        if (level->Visible && level->GridView()) return level->GridView();
    return nullptr;
}

void TcxGrid::KeyDown(WORD& key, TShiftState shift) {
    if (TcxCustomGridTableView* view = ActiveView()) view->UserKeyDown(key, shift, VisibleRowCount());
}

int TcxGrid::VisibleRowCount() const {
    // Inside the border: the header and the footer take a row each, and columns wider than the
    // grid a scroll bar.
    constexpr int kBorders = 4, kScrollBar = 17;
    int height = Height - kBorders;
    if (const TcxCustomGridTableView* view = ActiveView()) {
        if (view->OptionsView.Header) height -= kRowPitch;
        if (view->OptionsView.Footer) height -= kRowPitch;
        int columnsWidth = 0;
        for (int i = 0; i < view->ColumnCount(); ++i)
            if (view->Columns(i)->Visible) columnsWidth += view->Columns(i)->Width;
        // With height 200, width 250, a header and no footer, 200 - 4 - 18 leaves 178. Columns 240
        // wide exceed 250 - 4 - 17 = 229, so the scroll bar brings it to 161.
        if (!view->OptionsView.ColumnAutoWidth && columnsWidth > Width - kBorders - kScrollBar)
            height -= kScrollBar;
    }
    return RowsThatFit(height, kRowPitch);
}

void TcxGrid::UserScroll(int topRow) {
    TcxCustomGridTableView* view = ActiveView();
    if (!view) throw EDriverFailure(TUserInput::Describe(this) + " shows no view");
    view->ScrollTo(topRow, VisibleRowCount());
}

void TcxGrid::UserChoose(int recordIndex) {
    TcxCustomGridTableView* view = ActiveView();
    if (!view) throw EDriverFailure(TUserInput::Describe(this) + " shows no view");
    view->UserClickRecord(recordIndex, {});
}
