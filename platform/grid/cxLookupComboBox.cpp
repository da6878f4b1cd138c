/*
 * Holds the box's value as a key, taken from the linked field or from value_, with own_ deciding
 * between them. Keys and texts are read afresh from the list dataset at each request and paired by
 * position. Mouse choices and arrow keys both end in Choose, which writes to the field if there is
 * one and otherwise sets the box's own key.
 */
#include "cxLookupComboBox.h"
#include "rtl/StrUtils.h"
#include "vcl/DataSetRows.h"
#include "vcl/ScreenDriver.h"
#include "vcl/UserInput.h"

namespace {
std::string First(const std::string& list) {
    // Without a ';' find returns npos and the whole string is kept: "ID; Name" and "ID" both give
    // "ID".
    return Trim(list.substr(0, list.find(';')));
}
} // namespace

TcxCustomLookupComboBox::TcxCustomLookupComboBox(TComponent* owner) : TWinControl(owner) {
    TabStop = true;
    Color = clWindow;
    Width = 145;
    Height = 21;
    // A data change from the link discards a key set by code, so the box follows the field again.
    link_.OnDataChange = [this] { own_ = false; };
}

Variant TcxCustomLookupComboBox::EditValue() const {
    if (!own_)
        if (TField* f = link_.Field()) return f->Value();
    return value_;
}

void TcxCustomLookupComboBox::SetEditValue(const Variant& key) {
    // Must run before value_ is replaced. Values are compared as text, so the IsNull test keeps
    // Null apart from a value with the same text.
    const bool changed = VarToStr(key) != VarToStr(EditValue()) || key.IsNull() != EditValue().IsNull();
    value_ = key;
    own_ = true;
    if (changed && properties_.OnChange) properties_.OnChange(this);
}

std::vector<std::string> TcxCustomLookupComboBox::ListTexts() const {
    std::vector<std::string> out;
    TDataSet* ds = properties_.ListSource() ? properties_.ListSource()->DataSet() : nullptr;
    TField* f = ds && ds->Active() ? ds->FindField(First(properties_.ListFieldNames)) : nullptr;
    // With no source, a closed dataset or an unknown field, the list is simply empty.
    if (f)
        ForEachRecord(ds, [&](int) {
            out.push_back(f->DisplayText());
            return true;
        });
    return out;
}

std::vector<Variant> TcxCustomLookupComboBox::ListKeys() const {
    std::vector<Variant> out;
    TDataSet* ds = properties_.ListSource() ? properties_.ListSource()->DataSet() : nullptr;
    TField* f = ds && ds->Active() ? ds->FindField(First(properties_.KeyFieldNames)) : nullptr;
    if (f)
        ForEachRecord(ds, [&](int) {
            out.push_back(f->Value());
            return true;
        });
    return out;
}

std::string TcxCustomLookupComboBox::Text() const {
    const Variant key = EditValue();
    if (key.IsNull() || key.IsEmpty()) return {};
    const auto keys = ListKeys();
    const auto texts = ListTexts();
    // The first of several equal keys wins; a key not in the list shows as empty text.
    for (size_t i = 0; i < keys.size() && i < texts.size(); ++i)
        if (VarToStr(keys[i]) == VarToStr(key)) return texts[i];
    return {};
}

void TcxCustomLookupComboBox::Choose(const Variant& key) {
    if (properties_.ReadOnly) return;
    if (TField* f = link_.Field()) {
        if (!link_.CanModify() || !link_.Edit()) return;
        // Cleared before the events fire, so handlers that read EditValue get the field's new
        // value.
        own_ = false;
        f->SetValue(key);
        if (properties_.OnChange) properties_.OnChange(this);
    } else {
        // Here OnChange fires only for a different key, while the field branch fires it even when
        // the same key is chosen again.
        SetEditValue(key);
    }
    if (properties_.OnEditValueChanged) properties_.OnEditValueChanged(this);
    Click();
}

void TcxCustomLookupComboBox::UserChoose(int index) {
    const auto keys = ListKeys();
    if (index < 0 || index >= static_cast<int>(keys.size()))
        throw EDriverFailure(TUserInput::Describe(this) + " has no entry " + std::to_string(index));
    Choose(keys[static_cast<size_t>(index)]);
}

void TcxCustomLookupComboBox::KeyDown(WORD& key, TShiftState shift) {
    if (shift.Contains(ssAlt) || (key != VK_DOWN && key != VK_UP)) return;
    const auto keys = ListKeys();
    if (keys.empty()) return;
    int at = -1;
    const std::string current = VarToStr(EditValue());
    // There is no early exit, so among equal keys the last one counts as the current position.
    for (size_t i = 0; i < keys.size(); ++i)
        if (VarToStr(keys[i]) == current) at = static_cast<int>(i);
    // With 3 keys, Down at 2 gives min(3, 2) = 2, so nothing is chosen. A key not in the list
    // leaves at = -1, and either arrow then chooses entry 0.
    const int next =
        key == VK_DOWN ? std::min(at + 1, static_cast<int>(keys.size()) - 1) : std::max(at - 1, 0);
    if (next != at) Choose(keys[static_cast<size_t>(next)]);
}
