/*
 * Keeps a combo box's selected index and text in step and turns keys and list picks into events.
 * Editable styles store the text and look the index up from it, while csDropDownList reads the
 * text from the selected item. Arrow keys, letter jumps and list picks meet in SelectByUser; typed
 * characters go through SetText.
 */
#include "ComboBox.h"
#include "ScreenDriver.h"
#include "UserInput.h"
#include "rtl/StrUtils.h"
#include "rtl/Utf8.h"

TCustomComboBox::TCustomComboBox(TComponent* owner) : TWinControl(owner) {
    TabStop = true;
    Color = clWindow;
    Width = 145;
    Height = 21;
    items_.OnChange = [this] {
        if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
    };
}

int TCustomComboBox::ItemIndex() const {
    return itemIndex_ < items_.Count() ? itemIndex_ : -1;
}

void TCustomComboBox::SetItemIndex(int index) {
    itemIndex_ = index >= 0 && index < items_.Count() ? index : -1;
    // Writes text_ directly, since SetText would lead to TextChanged and so to OnChange.
    if (Style != csDropDownList) text_ = itemIndex_ >= 0 ? items_[itemIndex_] : std::string();
}

std::string TCustomComboBox::Text() const {
    if (Style == csDropDownList) return ItemIndex() >= 0 ? items_[ItemIndex()] : std::string();
    return text_;
}

void TCustomComboBox::SetText(std::string v) {
    if (Style == csDropDownList) {
        itemIndex_ = items_.IndexOf(v);
        return;
    }
    // Looked up before the text changes, so that a handler run by the change already reads the new
    // index.
    itemIndex_ = items_.IndexOf(v);
    TWinControl::SetText(std::move(v));
}

void TCustomComboBox::Change() {
    if (OnChange) OnChange(this);
}

void TCustomComboBox::Select() {
    if (OnSelect)
        OnSelect(this);
    else
        Change();
}

void TCustomComboBox::SelectByUser(int index) {
    if (ReadOnly || !EditCanModify()) return;
    SetItemIndex(index);
    Click();
    Select();
}

// With ReadOnly set, SelectByUser just returns, yet OnDropDown and OnCloseUp still run.
void TCustomComboBox::UserChoose(int index) {
    if (index < 0 || index >= items_.Count())
        throw EDriverFailure(TUserInput::Describe(this) + " has no item " + std::to_string(index));
    if (OnDropDown) OnDropDown(this);
    SelectByUser(index);
    if (OnCloseUp) OnCloseUp(this);
}

void TCustomComboBox::KeyDown(WORD& key, TShiftState shift) {
    if (shift.Contains(ssAlt) || items_.Count() == 0) return;
    const int i = ItemIndex();
    int next = i;
    if (key == VK_DOWN)
        next = i + 1 < items_.Count() ? i + 1 : i;
    else if (key == VK_UP)
        next = i > 0 ? i - 1 : 0;
    else
        return;
    // From no selection (-1) either arrow gives 0; at the ends next equals i and no event runs.
    if (next != i) SelectByUser(next);
}

void TCustomComboBox::KeyPress(TKeyChar& key) {
    if (key < 32 && key != 8) return;
    if (Style == csDropDownList) {
        // A letter jumps to the next item starting with it.
        if (key == 8) return;
        const std::string ch = Utf8Encode(key);
        const int n = items_.Count();
        for (int k = 1; k <= n; ++k) {
            // Starts after the current item and wraps: with three items and index 1 it tries 2, 0,
            // 1.
            const int i = (ItemIndex() + k) % n;
            if (StartsText(ch, items_[i])) {
                SelectByUser(i);
                return;
            }
        }
        return;
    }
    if (ReadOnly || !EditCanModify()) return;
    // Edits code points, so backspace removes a whole one and MaxLength does not count bytes.
    std::u32string t = Utf8Decode(text_);
    if (key == 8) {
        if (!t.empty()) t.pop_back();
    } else if (MaxLength == 0 || static_cast<int>(t.size()) < MaxLength) {
        t += key;
    }
    SetText(Utf8Encode(t));
}
