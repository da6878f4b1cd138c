// Combo boxes and radio buttons in form descriptions: their kinds and the properties the form
// resources write for them ("Style", "Items", "Checked"). Registered when the library loads.
#include "CheckBox.h"
#include "ComboBox.h"
#include "FormDescription.h"
#include "rtl/StrUtils.h"

namespace {

bool ComboStyle(TComponent& c, const std::string& v, TCustomForm&) {
    auto* combo = dynamic_cast<TCustomComboBox*>(&c);
    if (!combo) return false;
    static const std::pair<const char*, TComboBoxStyle> styles[] = {
        {"csDropDown", csDropDown}, {"csSimple", csSimple}, {"csDropDownList", csDropDownList}};
    for (const auto& [name, style] : styles)
        if (SameText(v, name)) {
            combo->Style = style;
            return true;
        }
    BadDescribedValue(v);
}

// The items one per line.
bool ComboItems(TComponent& c, const std::string& v, TCustomForm&) {
    auto* combo = dynamic_cast<TCustomComboBox*>(&c);
    if (!combo) return false;
    combo->Items().SetText(v);
    return true;
}

bool RadioChecked(TComponent& c, const std::string& v, TCustomForm&) {
    auto* radio = dynamic_cast<TRadioButton*>(&c);
    if (!radio) return false;
    if (SameText(v, "True"))
        radio->SetChecked(true);
    else if (SameText(v, "False"))
        radio->SetChecked(false);
    else
        BadDescribedValue(v);
    return true;
}

const bool registered = [] {
    RegisterComponentKind("TComboBox", [](TComponent* owner) { return new TComboBox(owner); });
    RegisterComponentKind("TRadioButton", [](TComponent* owner) { return new TRadioButton(owner); });
    RegisterDescribedProperty("Style", ComboStyle);
    RegisterDescribedProperty("Items", ComboItems);
    RegisterDescribedProperty("Checked", RadioChecked);
    return true;
}();

} // namespace
