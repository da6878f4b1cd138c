/*
 * Forwards user actions on a grid view to the view's method of the same name, after checking that
 * its grid can be reached and giving that grid the focus inside TUserInput::Run.
 */
#include "cxGridUserInput.h"
#include "vcl/ScreenDriver.h"
#include "vcl/UserInput.h"

namespace {
TcxGrid* Reach(TcxCustomGridTableView* view) {
    TcxGrid* grid = view ? view->Control() : nullptr;
    // A null view and a view without a grid end in the same EDriverFailure, thrown before Run is
    // entered.
    if (!grid)
        throw EDriverFailure("the user cannot reach " + TUserInput::Describe(view) + ": it is in no grid");
    TUserInput::RequireReachable(grid);
    return grid;
}

template <class F> void Input(TcxCustomGridTableView* view, F&& action) {
    TcxGrid* grid = Reach(view);
    TUserInput::Run(grid, [&] {
        // When the grid does not get the focus, the action is skipped and nothing is raised here.
        if (TUserInput::FocusForClick(grid)) action();
    });
}
} // namespace

void UserClickRecord(TcxCustomGridTableView* view, int recordIndex, TShiftState shift) {
    Input(view, [&] { view->UserClickRecord(recordIndex, shift); });
}

void UserDblClickRecord(TcxCustomGridTableView* view, int recordIndex, TcxGridColumn* column) {
    Input(view, [&] { view->UserDblClickRecord(recordIndex, column); });
}

void UserEditCell(TcxCustomGridTableView* view, int recordIndex, TcxGridColumn* column,
                  const std::string& text) {
    Input(view, [&] { view->UserEditCell(recordIndex, column, text); });
}

void UserClickCellButton(TcxCustomGridTableView* view, int recordIndex, TcxGridColumn* column,
                         int buttonIndex) {
    Input(view, [&] { view->UserClickCellButton(recordIndex, column, buttonIndex); });
}

void UserToggleCheck(TcxCustomGridTableView* view, int recordIndex, TcxGridColumn* column) {
    Input(view, [&] { view->UserToggleCheck(recordIndex, column); });
}
