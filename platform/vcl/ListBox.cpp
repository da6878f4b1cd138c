/*
 * Keeps a list's selection within its items and turns the user's choices and keys into selection
 * changes. Those user paths also run Click, while SetItemIndex called from code changes the
 * selection silently.
 */
#include "ListBox.h"
#include "ScreenDriver.h"
#include "UserInput.h"

TCustomListBox::TCustomListBox(TComponent* owner) : TWinControl(owner) {
    TabStop = true;
    Color = clWindow;
    Width = 121;
    Height = 97;
    // When the list shrinks past the selection, nothing stays selected.
    items_.OnChange = [this] {
        if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
    };
}

void TCustomListBox::SetItemIndex(int index) {
    itemIndex_ = index >= 0 && index < items_.Count() ? index : -1;
}

void TCustomListBox::UserChoose(int index) {
    if (index < 0 || index >= items_.Count())
        throw EDriverFailure(TUserInput::Describe(this) + " has no item " + std::to_string(index));
    SetItemIndex(index);
    Click();
}

void TCustomListBox::KeyDown(WORD& key, TShiftState) {
    if (items_.Count() == 0) return;
    int i = ItemIndex();
    // With nothing selected, i is -1, so Down and Up both pick item 0.
    if (key == VK_DOWN)
        i = i + 1 < items_.Count() ? i + 1 : i;
    else if (key == VK_UP)
        i = i > 0 ? i - 1 : 0;
    else if (key == VK_HOME)
        i = 0;
    else if (key == VK_END)
        i = items_.Count() - 1;
    else
        return;
    if (i != ItemIndex()) {
        SetItemIndex(i);
        Click();
    }
}
