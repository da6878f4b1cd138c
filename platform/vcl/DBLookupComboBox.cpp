/*
 * Maps a stored key to its display text by reading the list dataset afresh on each request, so no
 * copy of the list is kept. ListKeys and ListTexts walk the same records in the same order, so an
 * index found in one is used in the other. KeyValue reads the bound field unless SetKeyValue has
 * overridden it. UserChoose and KeyDown both end in SelectKey, which edits the field or, with
 * none, stores the key here.
 */
#include "DBLookupComboBox.h"
#include "DataSetRows.h"
#include "ScreenDriver.h"
#include "UserInput.h"
#include "rtl/StrUtils.h"

TDBLookupComboBox::TDBLookupComboBox(TComponent* owner) : TWinControl(owner) {
    TabStop = true;
    Color = clWindow;
    Width = 145;
    Height = 21;
    // A data change drops a key given to SetKeyValue, so the box follows the field again.
    link_.OnDataChange = [this] { keySet_ = false; };
}

// "Name;City" gives "Name"; without a ';' find returns npos and substr takes the whole string.
std::string TDBLookupComboBox::ShownField() const {
    return Trim(ListField.substr(0, ListField.find(';')));
}

Variant TDBLookupComboBox::KeyValue() const {
    if (!keySet_)
        if (TField* f = link_.Field()) return f->Value();
    return keyValue_;
}

void TDBLookupComboBox::SetKeyValue(const Variant& key) {
    keyValue_ = key;
    keySet_ = true;
}

std::string TDBLookupComboBox::Text() const {
    const Variant key = KeyValue();
    if (key.IsNull() || key.IsEmpty()) return {};
    const std::vector<Variant> keys = ListKeys();
    const std::vector<std::string> texts = ListTexts();
    // Keys are compared as text, and the first match wins.
    for (size_t i = 0; i < keys.size() && i < texts.size(); ++i)
        if (VarToStr(keys[i]) == VarToStr(key)) return texts[i];
    return {};
}

std::vector<std::string> TDBLookupComboBox::ListTexts() const {
    std::vector<std::string> out;
    TDataSet* ds = ListSource() ? ListSource()->DataSet() : nullptr;
    TField* f = ds && ds->Active() ? ds->FindField(ShownField()) : nullptr;
    if (f)
        ForEachRecord(ds, [&](int) {
            out.push_back(f->DisplayText());
            return true;
        });
    return out;
}

std::vector<Variant> TDBLookupComboBox::ListKeys() const {
    std::vector<Variant> out;
    TDataSet* ds = ListSource() ? ListSource()->DataSet() : nullptr;
    TField* f = ds && ds->Active() ? ds->FindField(KeyField) : nullptr;
    if (f)
        ForEachRecord(ds, [&](int) {
            out.push_back(f->Value());
            return true;
        });
    return out;
}

void TDBLookupComboBox::SelectKey(const Variant& key) {
    if (ReadOnly) return;
    if (TField* f = link_.Field()) {
        // When the record cannot enter edit mode, the key stays as it was and Click does not run.
        if (!link_.CanModify() || !link_.Edit()) return;
        keySet_ = false;
        f->SetValue(key);
    } else {
        SetKeyValue(key);
    }
    Click();
}

void TDBLookupComboBox::UserChoose(int index) {
    const std::vector<Variant> keys = ListKeys();
    if (index < 0 || index >= static_cast<int>(keys.size()))
        throw EDriverFailure(TUserInput::Describe(this) + " has no entry " + std::to_string(index));
    if (OnDropDown) OnDropDown(this);
    SelectKey(keys[static_cast<size_t>(index)]);
    if (OnCloseUp) OnCloseUp(this);
}

void TDBLookupComboBox::KeyDown(WORD& key, TShiftState shift) {
    if (shift.Contains(ssAlt) || (key != VK_DOWN && key != VK_UP)) return;
    const std::vector<Variant> keys = ListKeys();
    if (keys.empty()) return;
    int at = -1;
    const std::string current = VarToStr(KeyValue());
    // There is no break, so the last of equal keys counts: with 5, 5, 7 Down moves from 5 to 7.
    for (size_t i = 0; i < keys.size(); ++i)
        if (VarToStr(keys[i]) == current) at = static_cast<int>(i);
    // Without a match at is -1 and either key picks entry 0; at the first or last entry next
    // equals at and nothing is selected.
    const int next =
        key == VK_DOWN ? std::min(at + 1, static_cast<int>(keys.size()) - 1) : std::max(at - 1, 0);
    if (next != at) SelectKey(keys[static_cast<size_t>(next)]);
}
