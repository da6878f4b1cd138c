/*
 * Maintains a tree of menu items in which each item knows its parent, and finds the item to click
 * for a shortcut. Insert and Remove keep the child list and the parent pointer in agreement, and a
 * popup menu holds the root item by value.
 */
#include "Menus.h"
#include "rtl/Exceptions.h"
#include <algorithm>

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
    BeginDestroy();
    while (!items_.empty()) {
        TMenuItem* last = items_.back();
        items_.pop_back();
        // The child is unlinked first so that its destructor does not call Remove on this item.
        last->parent_ = nullptr;
        last->Free();
    }
    if (parent_) parent_->Remove(this);
}

void TMenuItem::Click() {
    if (enabled_ && OnClick) OnClick(this);
}

int TMenuItem::MenuIndex() const {
    return parent_ ? parent_->IndexOf(this) : -1;
}

void TMenuItem::Add(TMenuItem* item) {
    Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item) return;
    // An item has one parent at a time; remove it from the old one before inserting it elsewhere.
    if (item->parent_) throw EInvalidOperation("Menu inserted twice");
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item) {
    // An item that is not a direct child is left alone, and a removed one is not freed.
    if (std::erase(items_, item) > 0) item->parent_ = nullptr;
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortCut) {
    // A disabled item hides everything below it. scNone is refused because it is the default of
    // items without a shortcut.
    if (!enabled_ || shortCut == scNone) return nullptr;
    // An item without a parent, such as a popup menu's root, never matches itself.
    if (ShortCut == shortCut && parent_) return this;
    for (TMenuItem* item : items_)
        if (TMenuItem* found = item->FindShortCut(shortCut)) return found;
    return nullptr;
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner) {}

TPopupMenu::~TPopupMenu() {
    BeginDestroy();
}

bool TPopupMenu::IsShortCut(TShortCut shortCut) {
    TMenuItem* item = items_.FindShortCut(shortCut);
    if (!item) return false;
    item->Click();
    return true;
}

void TPopupMenu::Popup(int, int) {
    if (OnPopup) OnPopup(this);
}

std::string StripHotkey(std::string_view caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        // A marker at the very end of the caption is dropped too.
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&')
                out += '&';
            else
                continue;
            ++i;
            continue;
        }
        out += caption[i];
    }
    return out;
}
