/*
 * Turns a JSON message describing one user action into the matching TUserInput call on a shown
 * form. ApplyPageInput is the way in and must run on the form thread. It hands the message to
 * Apply, which first settles the form, then looks up the control or menu item the action needs. A
 * lookup that fails raises ERefused, which comes back to the caller as text, while an empty string
 * means the action was carried out.
 */
#include "InputDispatch.h"
#include "ScreenState.h"
#include "vcl/CustomForm.h"
#include "rtl/FormThread.h"
#include "vcl/Menus.h"
#include "vcl/Screen.h"
#include "vcl/UserInput.h"
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

using json = nlohmann::json;

namespace {
// A type of its own lets ApplyPageInput tell a refused message from an error raised while the
// action runs; other exceptions, apart from JSON ones, pass on to the caller.
struct ERefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

TCustomForm* FindForm(const std::string& name) {
    const std::vector<TCustomForm*> shown = ShownForms();
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i]->Name() != name) continue;
        // While a modal form shows, only it (the topmost) takes input.
        if (!ModalForms().empty() && i + 1 != shown.size())
            throw ERefused("form " + name + " waits for a modal form");
        return shown[i];
    }
    throw ERefused("form " + name + " does not show");
}

// Components by name, through the forms' owned components (frames own their own controls).
TComponent* FindNamed(const TComponent* owner, const std::string& name) {
    // Direct components come first, so a form's own control wins over one of the same name inside
    // a frame.
    if (TComponent* c = owner->FindComponent(name)) return c;
    for (int i = 0; i < owner->ComponentCount(); ++i)
        if (TComponent* c = FindNamed(owner->Components(i), name)) return c;
    return nullptr;
}

template <class T> T* Find(const TCustomForm* form, const json& input, const char* key) {
    const std::string name = input.value(key, "");
    // The cast gives null both for a missing component and for one of the wrong type, so a "focus"
    // on something that is not a TWinControl is refused as if it were absent.
    auto* found = dynamic_cast<T*>(FindNamed(form, name));
    if (!found || name.empty()) throw ERefused("no " + std::string(key) + " " + name + " on " + form->Name());
    return found;
}

TShiftState Shift(const json& input) {
    TShiftState shift;
    if (input.value("ctrl", false)) shift.Include(ssCtrl);
    if (input.value("shift", false)) shift.Include(ssShift);
    if (input.value("alt", false)) shift.Include(ssAlt);
    return shift;
}

void Apply(const json& input) {
    // Missing fields take the defaults given here, while a field of the wrong type raises a JSON
    // exception that ApplyPageInput reports as malformed input.
    const std::string action = input.value("action", "");
    TCustomForm* form = FindForm(input.value("form", ""));
    if (action == "click") {
        TUserInput::Click(Find<TControl>(form, input, "control"));
    } else if (action == "dblclick") {
        TUserInput::DblClick(Find<TControl>(form, input, "control"));
    } else if (action == "focus") {
        TUserInput::Focus(Find<TWinControl>(form, input, "control"));
    } else if (action == "text") {
        TUserInput::EnterText(Find<TWinControl>(form, input, "control"), input.value("text", ""));
    } else if (action == "choose") {
        TUserInput::Choose(Find<TControl>(form, input, "control"), input.value("index", -1));
    } else if (action == "row") {
        TUserInput::ClickRow(Find<TControl>(form, input, "control"), input.value("row", -1),
                             input.value("column", -1), Shift(input), input.value("double", false));
    } else if (action == "cell") {
        const std::string editor = input.value("editor", "");
        const TDrawingCellEditor kind = editor == "text"     ? ceText
                                        : editor == "check"  ? ceCheck
                                        : editor == "button" ? ceButton
                                                             : ceNone;
        // Catches a missing editor as well as a misspelled one, before the control is looked up.
        if (kind == ceNone) throw ERefused("unknown cell editor " + editor);
        TUserInput::EditRowCell(Find<TControl>(form, input, "control"), input.value("row", -1),
                                input.value("column", -1), kind, input.value("text", ""),
                                input.value("button", 0));
    } else if (action == "scroll") {
        TUserInput::Scroll(Find<TControl>(form, input, "control"), input.value("top", 0));
    } else if (action == "title") {
        TUserInput::ClickTitle(Find<TControl>(form, input, "control"), input.value("column", -1));
    } else if (action == "menu") {
        TUserInput::ChooseMenuItem(Find<TMenuItem>(form, input, "item"));
    } else if (action == "key") {
        const WORD key = KeyCodeOf(input.value("key", ""));
        if (!key) throw ERefused("unknown key " + input.value("key", ""));
        // PressKey takes no form, so without this check the key would go to whichever form is
        // active instead of the one the page named.
        if (Screen->ActiveForm() != form)
            throw ERefused("form " + form->Name() + " does not have the keyboard");
        TUserInput::PressKey(key, Shift(input));
    } else if (action == "close") {
        TUserInput::CloseForm(form);
    } else {
        throw ERefused("unknown action " + action);
    }
}
} // namespace

unsigned short KeyCodeOf(const std::string& name) {
    static const std::map<std::string, WORD> keys{
        {"Tab", VK_TAB},        {"Enter", VK_RETURN},     {"Escape", VK_ESCAPE}, {"Backspace", VK_BACK},
        {"Insert", VK_INSERT},  {"Delete", VK_DELETE},    {"ArrowUp", VK_UP},    {"ArrowDown", VK_DOWN},
        {"ArrowLeft", VK_LEFT}, {"ArrowRight", VK_RIGHT}, {"PageUp", VK_PRIOR},  {"PageDown", VK_NEXT},
        {"Home", VK_HOME},      {"End", VK_END},          {" ", VK_SPACE}};
    if (auto it = keys.find(name); it != keys.end()) return it->second;
    // "F10" gives VK_F1 + 9, while "F13" fails the range test and ends at 0. A lone "F" is too
    // short for this branch and counts as the letter below.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        const int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 12) return static_cast<WORD>(VK_F1 + n - 1);
    }
    if (name.size() == 1) {
        const char c = name[0];
        // Virtual-key codes for letters are those of the capitals, so "a" and "A" both give 65;
        // Shift travels separately in the message.
        if (c >= 'a' && c <= 'z') return static_cast<WORD>(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<WORD>(c);
    }
    // Zero stands for an unknown name, and Apply refuses it.
    return 0;
}

std::string ApplyPageInput(const json& input) {
    AssertFormThread("page input");
    try {
        Apply(input);
        return {};
    } catch (const ERefused& e) {
        return e.what();
    } catch (const json::exception& e) {
        return std::string("malformed input: ") + e.what();
    }
}
