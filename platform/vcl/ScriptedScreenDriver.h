#pragma once
// A screen driver whose user is test code. Per form name or class, a script says what the user does
// when the form is shown modally; message and input boxes are answered from a queue, in order; every
// box shown is recorded, and the clipboard is kept. It installs itself while it exists.
//
//     TScriptedScreenDriver driver;
//     driver.WhenModal<TF_Filtro>("TF_Filtro", [](TF_Filtro& f) {
//         TSimulatedUser(f).EnterText("MemoWhere", "ID = 1").Click("B_OK");
//     });
//     driver.AnswerMessage(mrYes);          // the next box that asks
//     form->ShowModal();
//     EXPECT_EQ(driver.Messages().at(0).Text, "Deseja excluir registro?");
//
// Failures are EDriverFailure, never a hang: a modal form without a script, a script that leaves its
// form open, an input box with no queued text, a box whose queued answer is not one of its buttons,
// and a box with no queued answer unless it has only an OK button (answered mrOk, recorded as well).
#include "CustomForm.h"
#include "ScreenDriver.h"
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct TRecordedMessage {
    TMsgDlgType Kind = mtCustom;
    std::string Text;
    std::string Caption;
    TMsgDlgButtons Buttons;
    TModalResult Result = mrNone;
};

struct TRecordedInput {
    std::string Caption;
    std::string Prompt;
    std::string Default;
    bool Confirmed = false;
    std::string Value;
};

class TScriptedScreenDriver : public TScreenDriver {
  public:
    using TFormScript = std::function<void(TCustomForm& form)>;

    TScriptedScreenDriver();
    ~TScriptedScreenDriver() override;
    TScriptedScreenDriver(const TScriptedScreenDriver&) = delete;
    TScriptedScreenDriver& operator=(const TScriptedScreenDriver&) = delete;

    // Runs every time a form with that name, or else with that class name, is shown modally; a later
    // script for the same key replaces it.
    void WhenModal(const std::string& nameOrClass, TFormScript script);
    template <class F> void WhenModal(const std::string& nameOrClass, std::function<void(F&)> script) {
        WhenModal(nameOrClass, [script = std::move(script), nameOrClass](TCustomForm& form) {
            auto* typed = dynamic_cast<F*>(&form);
            if (!typed) throw EDriverFailure("the script for " + nameOrClass + " got a " + form.ClassName());
            script(*typed);
        });
    }

    void AnswerMessage(TModalResult result);
    void AnswerInput(std::string text);
    void CancelInput();
    size_t PendingAnswers() const { return answers_.size(); }

    const std::vector<TRecordedMessage>& Messages() const { return messages_; }
    const std::vector<TRecordedInput>& Inputs() const { return inputs_; }
    // Name (or class when unnamed) of every form shown modally, in order.
    const std::vector<std::string>& ModalShows() const { return modalShows_; }
    void ClearRecords();

    void RunModal(TCustomForm& form) override;
    void RunApplication(TApplication& app) override;
    TModalResult MessageBox(const TMessageBoxRequest& request) override;
    bool InputQuery(TInputBoxRequest& request) override;

  private:
    struct Answer {
        bool input = false;
        TModalResult result = mrNone;
        std::string text;
    };
    const TFormScript* FindScript(const TCustomForm& form) const;

    TScreenDriver* previous_ = nullptr;
    std::map<std::string, TFormScript> scripts_;
    std::deque<Answer> answers_;
    std::vector<TRecordedMessage> messages_;
    std::vector<TRecordedInput> inputs_;
    std::vector<std::string> modalShows_;
};
