/*
 * Keeps the checked index valid and turns clicks and arrow keys into index changes, which all go
 * through SetItemIndex.
 */
#include "RadioGroup.h"
#include "ScreenDriver.h"
#include "UserInput.h"

TCustomRadioGroup::TCustomRadioGroup(TComponent* owner) : TWinControl(owner) {
    TabStop = true;
    Width = 185;
    Height = 105;
    items_.OnChange = [this] {
        // A list that shrinks below the checked item clears the check directly, so no click
        // handler runs.
        if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
    };
}

void TCustomRadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= items_.Count()) index = -1;
    if (index == itemIndex_) return;
    itemIndex_ = index;
    if (index >= 0) Click();
}

void TCustomRadioGroup::UserChoose(int index) {
    if (index < 0 || index >= items_.Count())
        throw EDriverFailure(TUserInput::Describe(this) + " has no item " + std::to_string(index));
    SetItemIndex(index);
}

void TCustomRadioGroup::KeyDown(WORD& key, TShiftState) {
    if (items_.Count() == 0) return;
    // Wraps at both ends: with three items, Down from 2 gives 0 and Up from 0 gives 2. With none
    // checked, Down gives 0 and Up gives 2.
    if (key == VK_DOWN || key == VK_RIGHT)
        SetItemIndex(itemIndex_ + 1 < items_.Count() ? itemIndex_ + 1 : 0);
    else if (key == VK_UP || key == VK_LEFT)
        SetItemIndex(itemIndex_ > 0 ? itemIndex_ - 1 : items_.Count() - 1);
}
