#pragma once
// Esc closes `form` with Cancel, as it closes a desktop preview window, when no control of the form
// takes the key first.
#include "CustomForm.h"
#include "Keys.h"

inline void CloseOnEscape(TCustomForm& form) {
    form.OnKeyDown = [&form](TObject*, WORD& key, TShiftState shift) {
        if (key == VK_ESCAPE && shift.Empty()) {
            key = 0;
            form.SetModalResult(mrCancel);
        }
    };
}
