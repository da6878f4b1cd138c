/*
 * Keeps the checked item as an index into Properties.Items, -1 meaning none, and derives the value
 * from it. Index changes go through Select, silently when they come from the field and with events
 * when they come from code or the user. The field is written later, in the link's OnUpdateData
 * handler, and leaving the control asks for that through UpdateRecord.
 */
#include "cxRadioGroup.h"
#include "vcl/ScreenDriver.h"
#include "vcl/UserInput.h"

TcxCustomRadioGroup::TcxCustomRadioGroup(TComponent* owner) : TWinControl(owner) {
    TabStop = true;
    Width = 185;
    Height = 105;
    link_.OnDataChange = [this] { DataChange(); };
    // If the link no longer has a field, DataChange finds no match and unchecks the group.
    link_.OnActiveChange = [this] { DataChange(); };
    link_.OnUpdateData = [this] {
        if (TField* f = link_.Field()) f->SetValue(EditValue());
    };
    link_.OnFocusControl = [this] {
        if (CanFocus()) SetFocus();
    };
}

Variant TcxCustomRadioGroup::EditValue() const {
    return itemIndex_ >= 0 ? properties_.Items[static_cast<size_t>(itemIndex_)].Value : Variant::Null();
}

void TcxCustomRadioGroup::Select(int index, bool silent) {
    // An index outside the items unchecks the group instead of raising an error.
    if (index < -1 || index >= static_cast<int>(properties_.Items.size())) index = -1;
    if (index == itemIndex_) return;
    itemIndex_ = index;
    if (silent) return;
    // Setting the item from code does not start an edit; the link is told of the change only if it
    // is already editing.
    if (link_.Editing()) link_.ControlChanged();
    if (properties_.OnChange) properties_.OnChange(this);
    Click();
}

void TcxCustomRadioGroup::SetItemIndex(int index) {
    Select(index, false);
}

void TcxCustomRadioGroup::SetEditValue(const Variant& v) {
    int found = -1;
    // Values match by text and the first match wins. Null never matches, even an item whose value
    // is Null.
    for (size_t i = 0; i < properties_.Items.size() && found < 0; ++i)
        if (VarToStr(properties_.Items[i].Value) == VarToStr(v) && !v.IsNull()) found = static_cast<int>(i);
    Select(found, false);
}

void TcxCustomRadioGroup::DataChange() {
    TField* f = link_.Field();
    const Variant v = f ? f->Value() : Variant::Null();
    int found = -1;
    for (size_t i = 0; i < properties_.Items.size() && found < 0; ++i)
        if (!v.IsNull() && VarToStr(properties_.Items[i].Value) == VarToStr(v)) found = static_cast<int>(i);
    Select(found, true);
}

void TcxCustomRadioGroup::UserChoose(int index) {
    if (index < 0 || index >= static_cast<int>(properties_.Items.size()))
        throw EDriverFailure(TUserInput::Describe(this) + " has no item " + std::to_string(index));
    if (properties_.ReadOnly) return;
    // Editing must start before Select, which reports the change only to an editing link. If it is
    // refused, the check stays put and no event fires.
    if (link_.Field() && (!link_.CanModify() || !link_.Edit())) return;
    Select(index, false);
    // Fires even when the checked item is chosen again, although Select then returns early without
    // OnChange.
    if (properties_.OnEditValueChanged) properties_.OnEditValueChanged(this);
}

void TcxCustomRadioGroup::KeyDown(WORD& key, TShiftState) {
    const int n = static_cast<int>(properties_.Items.size());
    if (n == 0 || (key != VK_DOWN && key != VK_UP && key != VK_LEFT && key != VK_RIGHT)) return;
    // Wraps at both ends: with 3 items, Down from 2 gives 0 and Up from 0 gives 2. With nothing
    // checked, Down gives 0 and Up gives 2.
    const int next =
        key == VK_DOWN || key == VK_RIGHT ? (itemIndex_ + 1) % n : (itemIndex_ <= 0 ? n - 1 : itemIndex_ - 1);
    UserChoose(next);
}

void TcxCustomRadioGroup::DoExit() {
    link_.UpdateRecord();
    TWinControl::DoExit();
}
