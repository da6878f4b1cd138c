/*
 * Sets up a button's defaults and its reaction to clicks and the space key.
 */
#include "Button.h"
#include "CustomForm.h"

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    TabStop = true;
    Width = 75;
    Height = 25;
}

void TButton::Click() {
    // The form gets its result first, so the click handler can still change it.
    if (ModalResult != mrNone)
        if (TCustomForm* form = ParentForm()) form->SetModalResult(ModalResult);
    TWinControl::Click();
}

void TButton::KeyPress(TKeyChar& key) {
    if (key == U' ') {
        key = 0;
        Click();
    }
}
