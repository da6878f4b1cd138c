#include "cxGrid.h"
#include "vcl/ScreenDriver.h"
#include "vcl/UserInput.h"

TcxGridLevel::~TcxGridLevel() {
    BeginDestroy();
    if (TcxGrid* grid = grid_.Get()) grid->RemoveLevel(this);
    if (TcxCustomGridTableView* view = view_.Get()) view->level_.Set(nullptr);
}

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
    for (TcxGridLevel* level : levels_)
        level->grid_.Set(nullptr);
    levels_.clear();
}

void TcxGrid::AddLevel(TcxGridLevel* level) {
    if (!level || level->grid_.Get() == this) return;
    if (TcxGrid* other = level->grid_.Get()) other->RemoveLevel(level);
    levels_.push_back(level);
    level->grid_.Set(this);
}

void TcxGrid::RemoveLevel(TcxGridLevel* level) {
    std::erase(levels_, level);
    if (level->grid_.Get() == this) level->grid_.Set(nullptr);
}

TcxCustomGridTableView* TcxGrid::ActiveView() const {
    for (TcxGridLevel* level : levels_)
        if (level->Visible && level->GridView()) return level->GridView();
    return nullptr;
}

void TcxGrid::KeyDown(WORD& key, TShiftState shift) {
    if (TcxCustomGridTableView* view = ActiveView()) view->UserKeyDown(key, shift);
}

void TcxGrid::UserChoose(int recordIndex) {
    TcxCustomGridTableView* view = ActiveView();
    if (!view) throw EDriverFailure(TUserInput::Describe(this) + " shows no view");
    view->UserClickRecord(recordIndex, {});
}
