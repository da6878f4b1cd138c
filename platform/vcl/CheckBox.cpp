/*
 * Keeps the state of check boxes and radio buttons, and runs Click when a new state is set.
 */
#include "CheckBox.h"

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TWinControl(owner) {
    TabStop = true;
    Width = 97;
    Height = 17;
}

void TCustomCheckBox::SetState(TCheckBoxState s) {
    // Setting the current state again runs no handler, so a handler may repeat it without
    // recursing.
    if (s == state_) return;
    state_ = s;
    Click();
}

void TCustomCheckBox::Toggle() {
    switch (State()) {
    case cbUnchecked:
        SetState(cbChecked);
        break;
    case cbChecked:
        SetState(AllowGrayed ? cbGrayed : cbUnchecked);
        break;
    case cbGrayed:
        SetState(cbUnchecked);
        break;
    }
}

void TCustomCheckBox::KeyPress(TKeyChar& key) {
    if (key == U' ') {
        key = 0;
        Toggle();
    }
}

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner) {
    TabStop = true;
    Width = 113;
    Height = 17;
}

void TRadioButton::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    if (!v) return;
    // Siblings are cleared through the field, so their handlers do not run, and before Click, so
    // this button's handler sees the group settled.
    if (TWinControl* p = Parent())
        for (int i = 0; i < p->ControlCount(); ++i)
            if (auto* r = dynamic_cast<TRadioButton*>(p->Controls(i)); r && r != this) r->checked_ = false;
    Click();
}
