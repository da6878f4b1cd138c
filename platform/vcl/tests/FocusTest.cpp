/*
 * Drives a small entry form through simulated keys, clicks and calls from code, and checks which
 * control ends up focused. A move first runs OnExit of the control being left and then OnEnter of
 * the one reached, so an exit handler can veto or redirect it. The form's handlers write to a
 * shared log, which lets a test check the order of events as well as the final ActiveControl.
 * Input is sent after the form is shown, because showing it is what gives the first control the
 * focus.
 */
#include "VclFixture.h"
#include "rtl/Exceptions.h"
#include "vcl/Edit.h"
#include "vcl/KeyNavigation.h"
#include "vcl/Memo.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"

namespace {
// Edit1, a panel holding Edit2 and a disabled Edit3, then Memo1 and an edit out of the tab order.
class TEntryForm : public TForm {
  public:
    // The order of creation is the tab order the tests expect: Edit1, then Edit2 inside the panel,
    // then Memo1. Inserting a control in between changes the expected walks.
    explicit TEntryForm(TComponent* owner) : TForm(owner) {
        Edit1 = Make<TEdit>("Edit1", this);
        Panel1 = Make<TPanel>("Panel1", this);
        Edit2 = Make<TEdit>("Edit2", Panel1);
        Edit3 = Make<TEdit>("Edit3", Panel1);
        Edit3->SetEnabled(false);
        Memo1 = Make<TMemo>("Memo1", this);
        NoTab = Make<TEdit>("NoTab", this);
        NoTab->TabStop = false;
        // Only the three controls that Tab can reach write to the log. The casts give the list one
        // element type, since TEdit and TMemo pointers would not deduce a common one.
        for (TWinControl* c : {static_cast<TWinControl*>(Edit1), static_cast<TWinControl*>(Edit2),
                               static_cast<TWinControl*>(Memo1)}) {
            c->OnEnter = [this](TObject* s) {
                log.push_back("enter " + static_cast<TComponent*>(s)->Name());
            };
            c->OnExit = [this](TObject* s) { log.push_back("exit " + static_cast<TComponent*>(s)->Name()); };
        }
    }
    template <class T> T* Make(const std::string& name, TWinControl* parent) {
        auto* c = new T(this);
        c->SetName(name);
        c->SetParent(parent);
        return c;
    }
    TEdit *Edit1, *Edit2, *Edit3, *NoTab;
    TPanel* Panel1;
    TMemo* Memo1;
    std::vector<std::string> log;
};

class FocusTest : public VclFixture {
  protected:
    void SetUp() override {
        VclFixture::SetUp();
        form = NewForm<TEntryForm>("F_Entry");
    }
    TEntryForm* form = nullptr;
};
} // namespace

TEST_F(FocusTest, ShowingEntersTheFirstControlAndTabWalksAcrossContainersSkippingDisabledAndNonTabStops) {
    form->Show();
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
    EXPECT_TRUE(form->Edit1->Focused());
    TUserInput::PressKey(VK_TAB);
    EXPECT_EQ(form->ActiveControl(), form->Edit2);
    TUserInput::PressKey(VK_TAB);
    EXPECT_EQ(form->ActiveControl(), form->Memo1);
    TUserInput::PressKey(VK_TAB); // wraps around past the edit without tab stop
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
    // Going backwards from the first control wraps to the end and passes over NoTab too, landing
    // on Memo1.
    TUserInput::PressKey(VK_TAB, {ssShift});
    EXPECT_EQ(form->ActiveControl(), form->Memo1);
    EXPECT_EQ(form->log, (std::vector<std::string>{"enter Edit1", "exit Edit1", "enter Edit2", "exit Edit2",
                                                   "enter Memo1", "exit Memo1", "enter Edit1", "exit Edit1",
                                                   "enter Memo1"}));
}

TEST_F(FocusTest, AnAbortInOnExitKeepsTheFocusAndShowsNothing) {
    // Replaces the logging handler from the constructor. The edit refuses to let go while it is
    // empty, and the same refusal is then tried through Tab, a click and SetFocus.
    form->Edit1->OnExit = [this](TObject*) {
        if (form->Edit1->Text().empty()) Abort();
    };
    form->Show();
    TUserInput::PressKey(VK_TAB);
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
    TUserInput::Focus(form->Memo1); // a mouse click elsewhere is refused the same way
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
    EXPECT_THROW(form->Edit2->SetFocus(), EAbort); // from code the abort reaches the caller
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
    EXPECT_TRUE(driver.Messages().empty());

    // The text lands in Edit1, which shows that the refused moves left the keyboard with it. No
    // longer empty, the edit now lets Tab through.
    TUserInput::TypeText("x");
    TUserInput::PressKey(VK_TAB);
    EXPECT_EQ(form->ActiveControl(), form->Edit2);
}

TEST_F(FocusTest, AnExitHandlerThatMovesTheFocusWinsOverTheMoveThatRanIt) {
    // Runs in the middle of the Tab move from Edit1 to Edit2. When it returns, the outer move must
    // notice that the focus has gone elsewhere and give up, or Edit2 would take it back from
    // Memo1.
    form->Edit1->OnExit = [this](TObject*) { form->Memo1->SetFocus(); };
    form->Show();
    TUserInput::PressKey(VK_TAB);
    EXPECT_EQ(form->ActiveControl(), form->Memo1);
    EXPECT_EQ(std::count(form->log.begin(), form->log.end(), "enter Edit2"), 0);
}

TEST_F(FocusTest, EnterUnderKeyPreviewMovesToTheNextControlAndNeverReachesTheEdit) {
    form->KeyPreview = true;
    form->OnKeyPress = [this](TObject*, TKeyChar& key) { EnterMovesToNextControl(form, key); };
    std::vector<TKeyChar> editKeys;
    form->Edit1->OnKeyPress = [&](TObject*, TKeyChar& key) { editKeys.push_back(key); };
    form->Show();
    // The letters pass through the form's handler and reach Edit1. The carriage return moves the
    // focus instead, so editKeys ends with two entries and not three.
    TSimulatedUser(*form).Type("ab\r");
    EXPECT_EQ(form->ActiveControl(), form->Edit2);
    EXPECT_EQ(form->Edit1->Text(), "ab");
    EXPECT_EQ(editKeys, (std::vector<TKeyChar>{U'a', U'b'}));
    // The memo wants Enter, but the form sees it first and passes the focus on as well.
    form->Memo1->SetFocus();
    TUserInput::PressKey(VK_RETURN);
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
    // No line was added, so the memo did not get the key either before or after the focus moved
    // on.
    EXPECT_EQ(form->Memo1->Lines().Count(), 0);
}

TEST_F(FocusTest, WithoutKeyPreviewTheMemoTakesEnterAsALineBreak) {
    form->Show();
    TSimulatedUser(*form).EnterText("Memo1", "linha 1\rlinha 2");
    EXPECT_EQ(form->ActiveControl(), form->Memo1);
    EXPECT_EQ(form->Memo1->Lines().Count(), 2);
    // The single carriage return typed by the user is stored as a CR LF pair.
    EXPECT_EQ(form->Memo1->Text(), "linha 1\r\nlinha 2");
}

TEST_F(FocusTest, TypingReplacesTheSelectionAndFollowsCharCaseAndReadOnly) {
    form->Edit1->SetText("antigo");
    form->Edit1->CharCase = ecUpperCase;
    form->Show(); // entering selects all
    // The selected "antigo" is replaced as a whole, and the upper-casing covers the accented
    // letters too.
    TUserInput::TypeText("ação");
    EXPECT_EQ(form->Edit1->Text(), "AÇÃO");
    TUserInput::PressKey(VK_BACK);
    EXPECT_EQ(form->Edit1->Text(), "AÇÃ");
    form->Edit2->ReadOnly = true;
    form->Edit2->SetText("fixo");
    // ReadOnly blocks only what the user types; the SetText from code just above went through.
    TSimulatedUser(*form).EnterText("Edit2", "novo");
    EXPECT_EQ(form->Edit2->Text(), "fixo");
}

TEST_F(FocusTest, HiddenAndDisabledControlsCannotBeReachedByTheUser) {
    form->Show();
    EXPECT_THROW(TUserInput::Focus(form->Edit3), EDriverFailure);
    form->Panel1->SetVisible(false);
    // Edit2 itself is still visible and enabled; the hidden panel around it is enough to rule it
    // out. User input then fails with EDriverFailure, while SetFocus from code raises
    // EInvalidOperation.
    EXPECT_FALSE(form->Edit2->CanFocus());
    EXPECT_THROW(TSimulatedUser(*form).Click("Edit2"), EDriverFailure);
    EXPECT_THROW(form->Edit2->SetFocus(), EInvalidOperation);
}

TEST_F(FocusTest, DestroyingTheFocusedControlClearsTheFormsReference) {
    form->Show();
    form->Edit1->Free();
    EXPECT_EQ(form->ActiveControl(), nullptr);
    // With no active control to start from, Tab enters the first tab stop that is left, which is
    // now Edit2.
    TUserInput::PressKey(VK_TAB);
    EXPECT_EQ(form->ActiveControl(), form->Edit2);
}

TEST_F(FocusTest, OnlyTheActivePageIsFocusableAndLeavingAPageRunsTheExitOfItsFocusedControl) {
    auto* pages = form->Make<TPageControl>("PageControl1", form);
    auto* geral = form->Make<TTabSheet>("TabGeral", pages);
    auto* cartao = form->Make<TTabSheet>("TabCartao", pages);
    auto* edtGeral = form->Make<TEdit>("edtGeral", geral);
    auto* edtCartao = form->Make<TEdit>("edtCartao", cartao);
    // The first sheet added becomes the active page without any call to SetActivePage.
    EXPECT_EQ(pages->ActivePage(), geral);
    EXPECT_EQ(cartao->PageIndex(), 1);
    form->Show();
    EXPECT_FALSE(edtCartao->CanFocus());
    EXPECT_THROW(edtCartao->SetFocus(), EInvalidOperation);

    bool refuse = true;
    // Reads refuse by reference, so the test can turn the veto off later without installing
    // another handler.
    edtGeral->OnExit = [&](TObject*) {
        if (refuse) Abort();
    };
    edtGeral->SetFocus();
    TUserInput::Choose(pages, 1); // the click on the tab moves the focus first: refused
    EXPECT_EQ(pages->ActivePage(), geral);
    EXPECT_EQ(form->ActiveControl(), edtGeral);
    refuse = false;
    TUserInput::Choose(pages, 1);
    EXPECT_EQ(pages->ActivePage(), cartao);
    pages->SetActivePage(geral);
    edtGeral->SetFocus();
    pages->SetActivePage(cartao); // from code, as RevealAndFocus does, then the control
    edtCartao->SetFocus();
    EXPECT_EQ(form->ActiveControl(), edtCartao);
    EXPECT_FALSE(edtGeral->CanFocus());
}
