/*
 * Connects an application object to the screen driver, which runs the main loop and shows the
 * message boxes. Errors arrive through HandleUserException, which finds the sender's application
 * and lets it decide between its OnException handler and the plain error box. Both of these boxes
 * and MessageBox end in Ask, the one place where a box request is built.
 */
#include "Application.h"
#include "Screen.h"
#include "ScreenDriver.h"
#include <atomic>

namespace {
// Shared by the application objects that use this code, and atomic so that two threads cannot draw
// the same number. It starts above zero because a zero handle means none.
std::atomic<HWND> nextHandle{0x10000};

TModalResult Ask(TMsgDlgType kind, const std::string& text, const std::string& caption,
                 TMsgDlgButtons buttons) {
    TMessageBoxRequest r;
    r.Kind = kind;
    r.Text = text;
    r.Caption = caption;
    r.Buttons = buttons;
    return ScreenDriver().MessageBox(r);
}

// Adds a period when the last byte sorts after '.': "Failed" gets one, while "Failed." and
// "Failed!" stay as they are. The unsigned cast makes the bytes of a UTF-8 letter count as high
// values, not negative ones.
std::string WithPeriod(std::string msg) {
    if (!msg.empty() && static_cast<unsigned char>(msg.back()) > '.') msg += '.';
    return msg;
}
} // namespace

TApplication::TApplication(TComponent* owner) : TComponent(owner) {}

TApplication::~TApplication() {
    BeginDestroy();
}

HWND TApplication::Handle() {
    if (!handle_) CreateHandle();
    return handle_;
}

void TApplication::CreateHandle() {
    if (!handle_) handle_ = nextHandle++;
}

void TApplication::Run() {
    if (TCustomForm* main = MainForm(); main && ShowMainForm) main->Show();
    ScreenDriver().RunApplication(*this);
}

void TApplication::ProcessMessages() {
    ScreenDriver().ProcessMessages();
    // Releases come after the messages, so a form released by a handler is destroyed once that
    // handler has returned.
    ProcessPendingReleases();
}

void TApplication::HandleException(TObject* sender) {
    // A bare throw with no exception in flight would end the process, hence this test.
    if (!std::current_exception()) return;
    auto route = [&](const Exception& e) {
        if (!OnException) {
            ShowException(e);
            return;
        }
        try {
            OnException(sender, e);
        } catch (const EDriverFailure&) {
            throw;
        } catch (const EAbort&) {
        } catch (const std::exception& last) {
            // The box shows the exception that escaped the handler, not the one the handler was
            // given.
            ShowException(last);
        }
    };
    // Rethrowing lets the catch clauses sort the current exception by type; the first match wins,
    // so the special cases stand before the general ones. Something thrown that is not a
    // std::exception matches none and passes on to the caller.
    try {
        throw;
    } catch (const EDriverFailure&) {
        throw;
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        route(e);
    } catch (const std::exception& e) {
        route(Exception(e.what()));
    }
}

void TApplication::ShowException(const std::exception& e) {
    Ask(mtError, WithPeriod(e.what()), Title, {mbOK});
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, int flags) {
    TMsgDlgType kind = mtCustom;
    // The flags hold two separate fields: 0x24 splits into 0x20 for the icon and 0x04 for the
    // buttons. Unrecognized values fall back to a custom box with OK.
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        kind = mtError;
        break;
    case MB_ICONQUESTION:
        kind = mtConfirmation;
        break;
    case MB_ICONWARNING:
        kind = mtWarning;
        break;
    case MB_ICONINFORMATION:
        kind = mtInformation;
        break;
    default:
        break;
    }
    TMsgDlgButtons buttons{mbOK};
    switch (flags & 0x0F) {
    case MB_OKCANCEL:
        buttons = mbOKCancel;
        break;
    case MB_ABORTRETRYIGNORE:
        buttons = mbAbortRetryIgnore;
        break;
    case MB_YESNOCANCEL:
        buttons = mbYesNoCancel;
        break;
    case MB_YESNO:
        buttons = mbYesNo;
        break;
    case MB_RETRYCANCEL:
        buttons = {mbRetry, mbCancel};
        break;
    default:
        break;
    }
    return Ask(kind, text, caption.empty() ? Title : caption, buttons);
}

TApplication* ApplicationOf(const TComponent* component) {
    // The walk starts at the component itself, so an application finds itself. A null component
    // gives null.
    for (const TComponent* c = component; c; c = c->Owner())
        if (auto* app = dynamic_cast<const TApplication*>(c)) return const_cast<TApplication*>(app);
    // The test against the control itself stops a form that is its own parent form from recursing
    // forever.
    if (auto* control = dynamic_cast<const TControl*>(component))
        if (TCustomForm* form = control->ParentForm(); form && form != control) return ApplicationOf(form);
    return nullptr;
}

void HandleUserException(TObject* sender) {
    if (!std::current_exception()) return;
    if (TApplication* app = ApplicationOf(dynamic_cast<TComponent*>(sender))) {
        app->HandleException(sender);
        return;
    }
    try {
        throw;
    } catch (const EDriverFailure&) {
        throw;
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        Ask(mtError, WithPeriod(e.what()), "", {mbOK});
    }
}
