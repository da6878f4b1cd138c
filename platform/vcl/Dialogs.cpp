/*
 * Fills request structures for message and input boxes and hands them to the screen driver, which
 * shows them and returns the answer. Captions come from the dialog type or from the title of the
 * active form's application.
 */
#include "Dialogs.h"
#include "Application.h"
#include "Screen.h"
#include "ScreenDriver.h"

namespace {
const char* CaptionOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return "Warning";
    case mtError:
        return "Error";
    case mtInformation:
        return "Information";
    case mtConfirmation:
        return "Confirm";
    case mtCustom:
        return "";
    }
    return "";
}

// Empty when no application is found for the active form.
std::string ActiveTitle() {
    TApplication* app = ApplicationOf(Screen->ActiveForm());
    return app ? app->Title : std::string();
}
} // namespace

TModalResult MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx) {
    TMessageBoxRequest r;
    r.Kind = type;
    r.Text = msg;
    // A custom box has no caption of its own kind, so it takes the application title.
    r.Caption = type == mtCustom ? ActiveTitle() : CaptionOf(type);
    r.Buttons = buttons;
    r.HelpContext = helpCtx;
    return ScreenDriver().MessageBox(r);
}

void ShowMessage(const std::string& msg) {
    TMessageBoxRequest r;
    r.Kind = mtCustom;
    r.Text = msg;
    r.Caption = ActiveTitle();
    r.Buttons = {mbOK};
    ScreenDriver().MessageBox(r);
}

std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultValue) {
    // InputQuery works on this copy, so cancelling still returns the default.
    std::string value = defaultValue;
    return InputQuery(caption, prompt, value) ? value : defaultValue;
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    // The request holds the text being edited; value is assigned only after confirmation and is
    // untouched on cancel.
    TInputBoxRequest r{caption, prompt, value};
    if (!ScreenDriver().InputQuery(r)) return false;
    value = r.Value;
    return true;
}
