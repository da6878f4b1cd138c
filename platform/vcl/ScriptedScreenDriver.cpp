/*
 * Plays the user from prepared material: modal forms run a registered script, and boxes take their
 * answers from one queue shared by messages and inputs. Each modal form or box is recorded before
 * a missing script or answer throws, so a test can still see what appeared. The constructor
 * installs the driver and the destructor puts the previous one back, so nested drivers must end in
 * reverse order.
 */
#include "ScriptedScreenDriver.h"
#include "Application.h"
#include "UserInput.h"
#include "rtl/StrUtils.h"

namespace {
std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}
} // namespace

TScriptedScreenDriver::TScriptedScreenDriver() : previous_(InstalledScreenDriver()) {
    SetScreenDriver(this);
}

TScriptedScreenDriver::~TScriptedScreenDriver() {
    SetScreenDriver(previous_);
}

void TScriptedScreenDriver::WhenModal(const std::string& nameOrClass, TFormScript script) {
    // Upper-casing here and in FindScript makes the match ignore case.
    scripts_[UpperCase(nameOrClass)] = std::move(script);
}

// The false flag marks an answer for message boxes; an input box that finds it at the front fails
// and leaves it queued.
void TScriptedScreenDriver::AnswerMessage(TModalResult result) {
    answers_.push_back({false, result, {}});
}
void TScriptedScreenDriver::AnswerInput(std::string text) {
    answers_.push_back({true, mrOk, std::move(text)});
}
void TScriptedScreenDriver::CancelInput() {
    answers_.push_back({true, mrCancel, {}});
}

// Scripts and queued answers stay.
void TScriptedScreenDriver::ClearRecords() {
    messages_.clear();
    inputs_.clear();
    modalShows_.clear();
}

// The result points into scripts_, so callers copy the function before running it: a script that
// registers another under its own key would overwrite the function being executed.
const TScriptedScreenDriver::TFormScript* TScriptedScreenDriver::FindScript(const TCustomForm& form) const {
    if (!form.Name().empty())
        if (auto it = scripts_.find(UpperCase(form.Name())); it != scripts_.end()) return &it->second;
    if (auto it = scripts_.find(UpperCase(form.ClassName())); it != scripts_.end()) return &it->second;
    return nullptr;
}

void TScriptedScreenDriver::RunModal(TCustomForm& form) {
    modalShows_.push_back(form.Name().empty() ? form.ClassName() : form.Name());
    if (form.ModalDone()) return; // closed itself while being shown
    const TFormScript* found = FindScript(form);
    if (!found) throw EDriverFailure("no script for the modal form " + TUserInput::Describe(&form));
    const TFormScript script = *found; // the script may register others
    script(form);
    if (!form.ModalDone())
        throw EDriverFailure("the script for " + TUserInput::Describe(&form) +
                             " ended with the form still open");
}

// Unlike RunModal, a missing script is no failure: the loop simply ends at once.
void TScriptedScreenDriver::RunApplication(TApplication& app) {
    TCustomForm* main = app.MainForm();
    if (!main) return;
    if (const TFormScript* script = FindScript(*main)) {
        const TFormScript copy = *script;
        copy(*main);
    }
}

TModalResult TScriptedScreenDriver::MessageBox(const TMessageBoxRequest& r) {
    TRecordedMessage m{r.Kind, r.Text, r.Caption, r.Buttons, mrNone};
    const std::string what = std::string(MsgDlgTypeName(r.Kind)) + " box " + Quote(r.Text);
    // An input answer at the front is not consumed. An OK-only box then still gets mrOk below, and
    // any other box fails.
    if (!answers_.empty() && !answers_.front().input) {
        const TModalResult result = answers_.front().result;
        answers_.pop_front();
        // The answer must be the result of a button the box has: mrYes fits a box with mbYes and
        // mbNo, mrCancel does not.
        bool fits = false;
        for (TMsgDlgBtn b :
             {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll})
            fits = fits || (r.Buttons.Contains(b) && ButtonResult(b) == result);
        // Recorded with mrNone first, so an answer that does not fit never shows as the result.
        messages_.push_back(m);
        if (!fits)
            throw EDriverFailure("the queued answer " + std::to_string(result) + " is not a button of the " +
                                 what);
        messages_.back().Result = result;
        return result;
    }
    messages_.push_back(m);
    if (r.Buttons == TMsgDlgButtons{mbOK}) {
        messages_.back().Result = mrOk;
        return mrOk;
    }
    throw EDriverFailure("no answer queued for the " + what);
}

bool TScriptedScreenDriver::InputQuery(TInputBoxRequest& r) {
    TRecordedInput rec{r.Caption, r.Prompt, r.Value, false, {}};
    if (answers_.empty() || !answers_.front().input) {
        inputs_.push_back(rec);
        throw EDriverFailure("no text queued for the input box " + Quote(r.Caption));
    }
    const Answer a = answers_.front();
    answers_.pop_front();
    // On cancel the request keeps its default text and the recorded value stays empty.
    rec.Confirmed = a.result == mrOk;
    if (rec.Confirmed) {
        rec.Value = a.text;
        r.Value = a.text;
    }
    inputs_.push_back(rec);
    return rec.Confirmed;
}
