/*
 * Tracks the forms, the active form and the cursor through pointers it does not own. A form must
 * leave through RemoveForm before it dies, since that also clears the active pointer.
 */
#include "Screen.h"
#include "CustomForm.h"
#include "ScreenDriver.h"
#include <algorithm>

// Never destroyed: forms of modules unloaded late still leave it while they go.
TScreen* const Screen = new TScreen;

TWinControl* TScreen::ActiveControl() const {
    return activeForm_ ? activeForm_->ActiveControl() : nullptr;
}

void TScreen::SetCursor(TCursor cursor) {
    if (cursor == cursor_) return;
    cursor_ = cursor;
    ScreenDriver().CursorChanged(cursor);
}

void TScreen::AddForm(TCustomForm* form) {
    forms_.push_back(form);
}

void TScreen::RemoveForm(TCustomForm* form) {
    std::erase(forms_, form);
    if (activeForm_ == form) activeForm_ = nullptr;
}

void TScreen::SetActiveForm(TCustomForm* form) {
    if (form == activeForm_) return;
    TCustomForm* previous = activeForm_;
    // Stored before Deactivate runs, so code called from there already sees the new active form.
    activeForm_ = form;
    if (previous) previous->Deactivate();
}
