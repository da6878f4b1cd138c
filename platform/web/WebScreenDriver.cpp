/*
 * Runs the program's waits for the user: each loop publishes the screen, takes one input from the
 * board and acts on it. The application and modal loops pass inputs to Dispatch, while the two
 * boxes read their answers themselves. A stop leaves NextInput as an exception that unwinds the
 * nested loops until RunApplication turns it into Terminate. extras_ carries the box, the offers
 * and the notice to the next Publish.
 */
#include "WebScreenDriver.h"
#include "InputDispatch.h"
#include "vcl/Application.h"
#include "rtl/FormThread.h"
#include <exception>
#include <nlohmann/json.hpp>

using json = nlohmann::json;

namespace {
// When `known` comes back false, the mbOK returned is only a filler and must not be used.
TMsgDlgBtn ButtonNamed(const std::string& name, bool& known) {
    for (const auto& [button, text] : PageButtonNames())
        if (name == text) {
            known = true;
            return button;
        }
    known = false;
    return mbOK;
}

// What a box answers when the host stops while unwinding: the answer that changes nothing.
TModalResult SafeAnswer(const TMsgDlgButtons& buttons) {
    // The first of these that the box has wins: Yes and No gives No. A box with Yes alone falls
    // through to mrCancel.
    for (TMsgDlgBtn b : {mbCancel, mbNo, mbAbort, mbIgnore, mbOK})
        if (buttons.Contains(b)) return ButtonResult(b);
    return mrCancel;
}

// The box shows in the page while it is asked.
template <class R> struct Asking {
    Asking(const R*& slot, const R& request) : slot_(slot) { slot_ = &request; }
    // Runs also when a stop throws out of the loop, so the slot is not left pointing at a request
    // that is gone.
    ~Asking() { slot_ = nullptr; }
    Asking(const Asking&) = delete;
    Asking& operator=(const Asking&) = delete;
    const R*& slot_;
};

// Esc answers a box with its Cancel (or No) button, Enter with its first button.
std::string KeyAnswer(const std::string& key, const TMsgDlgButtons& buttons) {
    if (key == "Escape") return buttons.Contains(mbCancel) ? "Cancel" : buttons.Contains(mbNo) ? "No" : "";
    // A box with only Abort, Retry and Ignore has none of these, so Enter gives an empty name and
    // the box stays open.
    if (key == "Enter")
        for (auto [b, name] : {std::pair{mbYes, "Yes"}, {mbOK, "OK"}, {mbNo, "No"}, {mbCancel, "Cancel"}})
            if (buttons.Contains(b)) return name;
    return "";
}
} // namespace

TWebScreenDriver::TWebScreenDriver(TStateBoard& board) : board_(board), previous_(InstalledScreenDriver()) {
    ClaimFormThread();
    SetScreenDriver(this);
}

TWebScreenDriver::~TWebScreenDriver() {
    SetScreenDriver(previous_);
    ReleaseFormThread();
}

void TWebScreenDriver::Publish() {
    AssertFormThread("publishing the screen");
    std::map<std::string, TServedFile> files;
    // A statement of its own because the order of a call's arguments is not fixed: in one call,
    // `files` could be moved away before it is filled.
    TPublishedScreen screen = describer_.Describe(extras_, files); // fills `files` first
    board_.Publish(std::move(screen), std::move(files));
}

json TWebScreenDriver::NextInput() {
    // Published before the busy flag falls, so a page that sees the program idle also gets the
    // result of its last input.
    Publish();
    board_.SetBusy(false);
    std::optional<std::string> text = board_.WaitForInput();
    if (!text) throw EScreenStopped("the host is stopping");
    board_.SetBusy(true);
    // Parsing without exceptions marks bad text as discarded, which is not an object. The empty
    // object returned instead lets callers use value(), which throws on other types.
    json input = json::parse(*text, nullptr, false);
    // Cleared only now, after the Publish above has shown it once.
    extras_.Notice.clear();
    return input.is_object() ? input : json::object();
}

bool TWebScreenDriver::StoppedWhileUnwinding() const {
    if (!board_.Stopping()) return false;
    if (std::uncaught_exceptions() > 0) return true; // a box asked by a destructor: no throwing there
    throw EScreenStopped("the host is stopping");
}

void TWebScreenDriver::Dispatch(const json& input) {
    std::string refused;
    try {
        refused = ApplyPageInput(input);
    } catch (const EScreenStopped&) {
        // Passed on and not made a notice, so that the enclosing loops end.
        throw;
    } catch (const EDriverFailure& e) {
        // The user reached something the screen no longer offers (a stale page).
        refused = e.what();
    }
    if (!refused.empty()) extras_.Notice = refused;
}

void TWebScreenDriver::RunModal(TCustomForm& form) {
    while (!form.ModalDone())
        Dispatch(NextInput());
    // The input that ended the loop has no NextInput after it here to publish its effect.
    Publish();
}

void TWebScreenDriver::RunApplication(TApplication& app) {
    try {
        while (!app.Terminated())
            Dispatch(NextInput());
    } catch (const EScreenStopped&) {
        app.Terminate();
    }
}

TModalResult TWebScreenDriver::MessageBox(const TMessageBoxRequest& request) {
    if (StoppedWhileUnwinding()) return SafeAnswer(request.Buttons);
    Asking<TMessageBoxRequest> asking(extras_.Message, request);
    for (;;) {
        const json input = NextInput();
        const std::string action = input.value("action", "");
        std::string name = action == "answer" ? input.value("button", "") : "";
        if (action == "key") name = KeyAnswer(input.value("key", ""), request.Buttons);
        bool known = false;
        const TMsgDlgBtn button = ButtonNamed(name, known);
        // A known name is not enough: "Retry" sent to a Yes/No box is refused with a notice.
        if (known && request.Buttons.Contains(button)) return ButtonResult(button);
        extras_.Notice = "a message box waits for its answer";
    }
}

bool TWebScreenDriver::InputQuery(TInputBoxRequest& request) {
    if (StoppedWhileUnwinding()) return false;
    Asking<TInputBoxRequest> asking(extras_.Input, request);
    for (;;) {
        const json input = NextInput();
        const std::string action = input.value("action", "");
        if (action == "input") {
            // Cancelling leaves request.Value as it was.
            if (!input.value("ok", false)) return false;
            request.Value = input.value("text", "");
            return true;
        }
        if (action == "key" && input.value("key", "") == "Escape") return false;
        extras_.Notice = "an input box waits for its answer";
    }
}

void TWebScreenDriver::FormDestroyed(TCustomForm& form) {
    // Offers are keyed by address, so one left behind could pass to a later form created at the
    // same place.
    extras_.Offers.erase(&form);
}

void TWebScreenDriver::OfferFile(const TCustomForm& form, TFileOffer offer) {
    extras_.Offers[&form] = std::move(offer);
}
