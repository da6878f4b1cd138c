#pragma once
// The screen driver decides who the user is: it runs modal loops, answers message and input boxes and
// holds the clipboard. One driver serves the whole process (host and plug-in alike); the host or a test
// installs it. A scripted driver answers from test code; a web driver serves the forms to a browser.
//
// What a driver needs to draw lives on the forms and controls themselves: Screen->Forms, each form's
// Controls tree with geometry (Left/Top/Width/Height after Realign), Caption/Text, Visible, Enabled,
// Color and Font, ClassName, and for grids their columns and rows read through their datasets.
#include "DialogTypes.h"
#include "Graphics.h"
#include <stdexcept>
#include <string>

class TCustomForm;
class TApplication;

// The driver cannot go on: a script left a modal form open, a dialog came that nobody expected, the
// browser went away. Not an application error: it passes through every exception handler of the
// framework up to whoever drives the screen (a test, the host's main loop).
class EDriverFailure : public std::logic_error {
    using std::logic_error::logic_error;
};

struct TMessageBoxRequest {
    TMsgDlgType Kind = mtCustom;
    std::string Text;
    std::string Caption;
    TMsgDlgButtons Buttons{mbOK};
    int HelpContext = 0;
};

struct TInputBoxRequest {
    std::string Caption;
    std::string Prompt;
    std::string Value; // the default on the way in, the typed text on the way out
};

class TScreenDriver {
  public:
    virtual ~TScreenDriver() = default;

    // Feeds the user's input to `form`, shown modally, until form.ModalDone() returns true. The driver
    // calls ModalDone() before it waits for the first input and after each one (TUserInput does the
    // latter for every input that goes through it); it never returns while ModalDone() is false.
    virtual void RunModal(TCustomForm& form) = 0;
    // The main loop of an application: until app.Terminated().
    virtual void RunApplication(TApplication& app);
    virtual TModalResult MessageBox(const TMessageBoxRequest& request) = 0;
    // True when the user confirmed; request.Value then holds the text.
    virtual bool InputQuery(TInputBoxRequest& request) = 0;
    // Lets input that is already waiting run, without waiting for more.
    virtual void ProcessMessages() {}

    // Notifications for drivers that draw.
    virtual void FormShown(TCustomForm&) {}
    virtual void FormHidden(TCustomForm&) {}
    virtual void FormDestroyed(TCustomForm&) {}
    virtual void CursorChanged(TCursor) {}

    virtual std::string ClipboardText() const { return clipboard_; }
    virtual void SetClipboardText(const std::string& text) { clipboard_ = text; }

  private:
    std::string clipboard_;
};

// Installs the process's driver (not owned); nullptr puts back the default driver, which fails with
// EDriverFailure on anything that needs a user. On the forms' thread only (asserted).
void SetScreenDriver(TScreenDriver* driver);
TScreenDriver& ScreenDriver();
// The driver installed with SetScreenDriver, or nullptr.
TScreenDriver* InstalledScreenDriver();
