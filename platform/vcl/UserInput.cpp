/*
 * Turns a user's action into calls on the controls and the active form. An action first checks
 * that the user could do it and throws EDriverFailure straight to the caller if not; the rest runs
 * as a callback inside Run, which catches what the callback throws. Clicks on a windowed control
 * move the focus first where the control takes it, and are dropped if the focus does not arrive.
 * Keys go to whatever form is active at that moment. Runs can nest, and pending releases wait for
 * the outermost one to end.
 */
#include "UserInput.h"
#include "Application.h"
#include "CustomEdit.h"
#include "CustomForm.h"
#include "rtl/FormThread.h"
#include "Menus.h"
#include "Screen.h"
#include "ScreenDriver.h"
#include "rtl/Utf8.h"

namespace {
// How many Run calls are on the stack; a handler that gives further input nests them. A plain int
// will do, as Run asserts the form thread.
int depth = 0;

TCustomForm* ActiveFormOrFail() {
    TCustomForm* form = Screen->ActiveForm();
    if (!form || !form->Visible()) throw EDriverFailure("no form is active to take the keyboard");
    return form;
}

// The character a key gives without Ctrl or Alt.
TKeyChar CharOf(WORD key, TShiftState shift) {
    if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return 0;
    switch (key) {
    case VK_RETURN:
        return 13;
    case VK_ESCAPE:
        return 27;
    case VK_BACK:
        return 8;
    case VK_TAB:
        return 9;
    case VK_SPACE:
        return U' ';
    default:
        break;
    }
    // Letter keys have the codes of the capitals: 'B' is 66, so without Shift it gives 66 - 65 +
    // 97 = 98, which is 'b'. Digits ignore Shift, and any other key gives 0.
    if (key >= 'A' && key <= 'Z') return shift.Contains(ssShift) ? key : key - 'A' + 'a';
    if (key >= '0' && key <= '9') return key;
    return 0;
}

// The key code of a typed character, with Shift for capitals; 0 for characters without a key.
WORD KeyOf(char32_t ch, TShiftState& shift) {
    shift = {};
    if (ch >= U'a' && ch <= U'z') return static_cast<WORD>(ch - U'a' + 'A');
    if (ch >= U'A' && ch <= U'Z') {
        shift << ssShift;
        return static_cast<WORD>(ch);
    }
    if ((ch >= U'0' && ch <= U'9') || ch == U' ') return static_cast<WORD>(ch);
    return 0;
}

} // namespace

bool TUserInput::FocusForClick(TWinControl* w) {
    TCustomForm* form = w->ParentForm();
    // These cases leave the focus alone and still let the click through; only a focus change that
    // was tried and did not succeed loses the click.
    if (!form || !w->FocusOnClick() || !w->CanFocus() || form == w) return true;
    form->SetActiveControl(w);
    return form->ActiveControl() == w;
}

std::string TUserInput::Describe(const TObject* object) {
    if (!object) return "(none)";
    std::string s = object->ClassName();
    if (auto* c = dynamic_cast<const TComponent*>(object); c && !c->Name().empty())
        s += " '" + c->Name() + "'";
    return s;
}

void TUserInput::RequireReachable(const TControl* control) {
    if (!control) throw EDriverFailure("the user cannot reach a control that does not exist");
    if (!control->Showing())
        throw EDriverFailure("the user cannot reach " + Describe(control) + ": it is not showing");
    if (!control->EnabledInChain())
        throw EDriverFailure("the user cannot reach " + Describe(control) + ": it is disabled");
}

void TUserInput::Run(TObject* target, const std::function<void()>& input) {
    AssertFormThread("user input");
    // A guard object, so the count drops again even when an exception leaves the block.
    struct Depth {
        Depth() { ++depth; }
        ~Depth() { --depth; }
    };
    {
        Depth d;
        // The target may go while its input runs; its application still gets the exception.
        TComponentRef<TComponent> alive;
        TComponentRef<TApplication> app;
        auto* component = dynamic_cast<TComponent*>(target);
        alive.Set(component);
        // Looked up before the input runs, since afterwards the target may no longer be there to
        // ask.
        app.Set(ApplicationOf(component));
        try {
            input();
        } catch (...) {
            // A target that is still alive, or that is no component, is passed on as it is. If it
            // has gone, its application takes the exception, and with both gone null is passed
            // instead.
            if (!component || alive.Get())
                HandleUserException(target);
            else if (app.Get())
                app->HandleException(nullptr);
            else
                HandleUserException(nullptr);
        }
        // Reached after a handled exception too, so a modal form is looked at whether or not the
        // input failed.
        if (!ModalForms().empty()) ModalForms().back()->ModalDone();
    }
    // Stands outside the inner block, where the guard has already counted down, so 0 means that
    // the outermost input has ended. After a nested input the count is still 1 or more and the
    // released forms stay, as handlers further up the stack may be using them.
    if (depth == 0) ProcessPendingReleases();
}

void TUserInput::Click(TControl* control) {
    RequireReachable(control);
    Run(control, [control] {
        auto* w = dynamic_cast<TWinControl*>(control);
        if (w && !FocusForClick(w)) return;
        control->UserClick();
    });
}

void TUserInput::DblClick(TControl* control) {
    RequireReachable(control);
    Run(control, [control] {
        auto* w = dynamic_cast<TWinControl*>(control);
        if (w && !FocusForClick(w)) return;
        control->UserDblClick();
    });
}

void TUserInput::Focus(TWinControl* control) {
    RequireReachable(control);
    // Tested outside Run, so the failure reaches the caller and not the application.
    if (!control->CanFocus()) throw EDriverFailure("the user cannot focus " + Describe(control));
    Run(control, [control] { control->ParentForm()->SetActiveControl(control); });
}

void TUserInput::PressKey(WORD key, TShiftState shift) {
    TCustomForm* form = ActiveFormOrFail();
    Run(form, [&] { form->KeyboardInput(key, shift, CharOf(key, shift)); });
}

void TUserInput::TypeText(std::string_view text) {
    const std::u32string chars = Utf8Decode(text);
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t ch = chars[i];
        if (ch == U'\r' || ch == U'\n') {
            // CR LF counts as one line end: a, CR, LF, b gives a, Enter, b, while LF followed by
            // CR gives two Enters.
            if (ch == U'\n' && i > 0 && chars[i - 1] == U'\r') continue;
            PressKey(VK_RETURN);
        } else if (ch == U'\t') {
            PressKey(VK_TAB);
        } else {
            // Asked again for each character, because the one before may have opened or closed a
            // form. A character that KeyOf has no key for, such as a full stop, goes out with key
            // 0 but keeps its ch.
            TCustomForm* form = ActiveFormOrFail();
            TShiftState shift;
            const WORD key = KeyOf(ch, shift);
            Run(form, [&] { form->KeyboardInput(key, shift, ch); });
        }
    }
}

void TUserInput::EnterText(TWinControl* control, std::string_view text) {
    Focus(control);
    TCustomForm* form = control->ParentForm();
    // Run has caught whatever an exit handler threw, so a refused focus shows only in the active
    // control.
    if (form->ActiveControl() != control)
        throw EDriverFailure("could not type into " + Describe(control) + ": the focus stayed on " +
                             Describe(form->ActiveControl()));
    if (auto* edit = dynamic_cast<TCustomEdit*>(control)) edit->SelectAll();
    TypeText(text);
}

void TUserInput::Choose(TControl* control, int index) {
    RequireReachable(control);
    Run(control, [control, index] {
        auto* w = dynamic_cast<TWinControl*>(control);
        if (w && !FocusForClick(w)) return;
        control->UserChoose(index);
    });
}

void TUserInput::ChooseMenuItem(TMenuItem* item) {
    if (!item) throw EDriverFailure("the user cannot choose a menu item that does not exist");
    // Walks up from the item, because a disabled submenu blocks what lies below it. The root,
    // which has no parent, is not tested.
    for (const TMenuItem* i = item; i && i->Parent(); i = i->Parent())
        if (!i->Enabled() || !i->Visible())
            throw EDriverFailure("the user cannot choose " + Describe(item) + ": it is disabled or hidden");
    Run(item, [item] { item->Click(); });
}

void TUserInput::CloseForm(TCustomForm* form) {
    if (!form || !form->Visible())
        throw EDriverFailure("the user cannot close " + Describe(form) + ": it is not showing");
    Run(form, [form] { form->Close(); });
}

void TUserInput::ClickRow(TControl* control, int row, int column, TShiftState shift, bool dbl) {
    RequireReachable(control);
    Run(control, [=] {
        auto* w = dynamic_cast<TWinControl*>(control);
        if (w && !FocusForClick(w)) return;
        control->UserClickRow(row, column, shift, dbl);
    });
}

void TUserInput::ClickTitle(TControl* control, int column) {
    RequireReachable(control);
    // There is no FocusForClick here, so a title click does not itself move the focus.
    Run(control, [=] { control->UserClickTitle(column); });
}

void TUserInput::Scroll(TControl* control, int topRow) {
    RequireReachable(control);
    Run(control, [=] { control->UserScroll(topRow); });
}

void TUserInput::EditRowCell(TControl* control, int row, int column, TDrawingCellEditor editor,
                             const std::string& text, int button) {
    RequireReachable(control);
    Run(control, [=] {
        auto* w = dynamic_cast<TWinControl*>(control);
        if (w && !FocusForClick(w)) return;
        control->UserEditRowCell(row, column, editor, text, button);
    });
}
