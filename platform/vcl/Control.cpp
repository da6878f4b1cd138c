/*
 * Implements the state shared by controls: the parent link, visibility, enabling, text and
 * stacking order. SetParent keeps the child's parent pointer and the parent's child list in
 * agreement, and the chain queries climb those pointers.
 */
#include "Control.h"
#include "CustomForm.h"
#include "Menus.h"
#include "ScreenDriver.h"
#include "rtl/Exceptions.h"

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
    BeginDestroy();
    // Takes the control out of its parent's list before its memory goes. In a destructor this call
    // runs TControl's own SetParent, not an override.
    SetParent(nullptr);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    // Refuses a parent inside this control, which would make the parent chain endless. The check
    // precedes the unlinking, so a refused call leaves the old parent in place.
    if (parent && (parent == this || (dynamic_cast<TWinControl*>(this) &&
                                      static_cast<TWinControl*>(this)->ContainsControl(parent))))
        throw EInvalidOperation("Control '" + Name() + "' cannot be its own parent");
    if (parent_) parent_->RemoveControl(this);
    parent_ = parent;
    if (parent_) parent_->InsertControl(this);
}

TCustomForm* TControl::ParentForm() const {
    return GetParentForm(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
}

void TControl::SetVisible(bool v) {
    visible_ = v;
}
void TControl::SetEnabled(bool v) {
    enabled_ = v;
}

bool TControl::Showing() const {
    const TControl* c = this;
    for (; c->parent_; c = c->parent_)
        if (!c->visible_) return false;
    // The loop leaves c at the topmost control, which must itself be visible and a form.
    return c->visible_ && dynamic_cast<const TCustomForm*>(c) != nullptr;
}

bool TControl::EnabledInChain() const {
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->enabled_) return false;
    return true;
}

void TControl::SetText(std::string v) {
    // Setting an equal text does not call TextChanged.
    if (v == text_) return;
    text_ = std::move(v);
    TextChanged();
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
    popupMenu_.Set(menu);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::UserChoose(int) {
    throw EDriverFailure(ClassName() + " '" + Name() + "' has no entries to choose");
}

void TControl::BringToFront() {
    if (!parent_) return;
    auto& v = parent_->controls_;
    // The last entry is the front one, so the control is removed and appended again.
    std::erase(v, this);
    v.push_back(this);
}

void TControl::SendToBack() {
    if (!parent_) return;
    auto& v = parent_->controls_;
    std::erase(v, this);
    v.insert(v.begin(), this);
}
