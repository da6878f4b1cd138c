/*
 * Chooses what Enter does by the type of the focused control.
 */
#include "EnterKey.h"
#include "vcl/DBGrid.h"
#include "vcl/KeyNavigation.h"
#include "vcl/Memo.h"

void EnterMovesOn(TCustomForm* form, TKeyChar& key, bool memosKeepEnter) {
    if (key != 13) return;
    TWinControl* active = form->ActiveControl();
    if (auto* grid = dynamic_cast<TDBGrid*>(active)) {
        const int columns = grid->Columns().Count();
        // With three columns, index 2 gives (2 + 1) % 3 = 0; the check keeps an empty grid from
        // dividing by zero.
        if (columns > 0) grid->SetSelectedIndex((grid->SelectedIndex() + 1) % columns);
        return;
    }
    if (memosKeepEnter && dynamic_cast<TCustomMemo*>(active)) return;
    EnterMovesToNextControl(form, key);
}
