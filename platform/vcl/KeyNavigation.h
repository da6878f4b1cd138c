#pragma once
// "Enter moves to the next control" for a form's OnKeyPress under key preview: Enter is swallowed
// and the focus goes to the next control in tab order. True when it took the key.
#include "CustomForm.h"

inline bool EnterMovesToNextControl(TCustomForm* form, TKeyChar& key) {
    if (key != 13 || !form) return false;
    key = 0;
    form->SelectNext(form->ActiveControl(), true, true);
    return true;
}
