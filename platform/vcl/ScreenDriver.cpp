/*
 * Holds the process-wide driver pointer and a fallback for when none is installed. ScreenDriver()
 * thus has a driver to return in either case, while InstalledScreenDriver() shows the null. The
 * fallback throws where a user would have to act and inherits the empty notifications, so cursor
 * changes pass quietly.
 */
#include "ScreenDriver.h"
#include "CustomForm.h"
#include "rtl/FormThread.h"

namespace {
class TNoScreenDriver : public TScreenDriver {
  public:
    void RunModal(TCustomForm& form) override {
        throw EDriverFailure("no screen driver installed: cannot show " + form.ClassName() + " modally");
    }
    TModalResult MessageBox(const TMessageBoxRequest& r) override {
        throw EDriverFailure("no screen driver installed: cannot show the message \"" + r.Text + "\"");
    }
    bool InputQuery(TInputBoxRequest& r) override {
        throw EDriverFailure("no screen driver installed: cannot ask \"" + r.Caption + "\"");
    }
};

TNoScreenDriver& NoDriver() {
    static auto* driver = new TNoScreenDriver; // forms going at exit still reach it
    return *driver;
}
TScreenDriver* current = nullptr;
} // namespace

// Not pure virtual, so a driver that only serves modal forms and boxes need not supply a main
// loop.
void TScreenDriver::RunApplication(TApplication&) {
    throw EDriverFailure("this screen driver runs no application main loop");
}

void SetScreenDriver(TScreenDriver* driver) {
    // Checked before the write, as the pointer is plain and has no lock.
    AssertFormThread("the screen driver");
    current = driver;
}
TScreenDriver& ScreenDriver() {
    return current ? *current : NoDriver();
}
TScreenDriver* InstalledScreenDriver() {
    return current;
}

TModalResult ButtonResult(TMsgDlgBtn button) {
    switch (button) {
    case mbYes:
        return mrYes;
    case mbNo:
        return mrNo;
    case mbOK:
        return mrOk;
    case mbCancel:
        return mrCancel;
    case mbAbort:
        return mrAbort;
    case mbRetry:
        return mrRetry;
    case mbIgnore:
        return mrIgnore;
    case mbAll:
        return mrAll;
    case mbNoToAll:
        return mrNoToAll;
    case mbYesToAll:
        return mrYesToAll;
    // Help has no result of its own, so it shares mrNone with values outside the enumeration.
    case mbHelp:
        return mrNone;
    }
    return mrNone;
}

const char* MsgDlgTypeName(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return "mtWarning";
    case mtError:
        return "mtError";
    case mtInformation:
        return "mtInformation";
    case mtConfirmation:
        return "mtConfirmation";
    case mtCustom:
        return "mtCustom";
    }
    // An empty string instead of null lets callers build a std::string from the result directly.
    return "";
}
