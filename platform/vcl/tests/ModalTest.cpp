/*
 * Runs modal forms, message boxes and input boxes without a user, through a scripted driver. A
 * test registers a script for a form by name or queues answers first, then opens the form or box;
 * the script runs while ShowModal is still waiting. The driver records what was shown, and an
 * unanswered question or a form left open becomes an EDriverFailure and not a hang. The later
 * tests follow exceptions from handlers to the application that owns the form.
 */
#include "VclFixture.h"
#include "vcl/Button.h"
#include "vcl/Dialogs.h"
#include "vcl/Edit.h"

namespace {
class TDialogForm : public TForm {
  public:
    // OK answers Enter through Default and Cancel answers Escape through its Cancel property. Open
    // has no ModalResult, so clicking it does not close the form and tests can hang their own
    // handler on it.
    explicit TDialogForm(TComponent* owner) : TForm(owner) {
        OK = new TButton(this);
        OK->SetName("OK");
        OK->SetParent(this);
        OK->ModalResult = mrOk;
        OK->Default = true;
        Cancel = new TButton(this);
        Cancel->SetName("Cancel");
        Cancel->SetParent(this);
        Cancel->ModalResult = mrCancel;
        Cancel->Cancel = true;
        Open = new TButton(this);
        Open->SetName("Open");
        Open->SetParent(this);
    }
    TButton *OK, *Cancel, *Open;
};
using ModalTest = VclFixture;
} // namespace

TEST_F(ModalTest, NestedModalFormsEachReturnTheirOwnResult) {
    auto* outer = NewForm<TDialogForm>("F_Outer");
    auto* inner = NewForm<TDialogForm>("F_Inner");
    TModalResult innerResult = mrNone;
    // The inner ShowModal runs inside the outer form's click handler, so the click in the outer
    // script returns only after the inner form has closed.
    outer->Open->OnClick = [&](TObject*) { innerResult = inner->ShowModal(); };
    driver.WhenModal<TDialogForm>("F_Outer", [&](TDialogForm& f) {
        TSimulatedUser(f).Click("Open");
        EXPECT_TRUE(f.Active()); // back on top after the inner form closed
        TSimulatedUser(f).Press(VK_ESCAPE);
    });
    // Enter presses the default button, which gives mrOk; the outer form is closed with Escape and
    // gives mrCancel. The different results show that neither form takes the other's.
    driver.WhenModal<TDialogForm>("F_Inner", [](TDialogForm& f) { TSimulatedUser(f).Press(VK_RETURN); });

    EXPECT_EQ(outer->ShowModal(), mrCancel);
    EXPECT_EQ(innerResult, mrOk);
    EXPECT_FALSE(outer->Visible());
    EXPECT_FALSE(inner->Visible());
    EXPECT_EQ(driver.ModalShows(), (std::vector<std::string>{"F_Outer", "F_Inner"}));
}

TEST_F(ModalTest, CloseQueryAndOnCloseCanKeepAModalFormOpen) {
    auto* form = NewForm<TDialogForm>("F_Dialog");
    int asked = 0;
    // Refuses the first attempt and allows the second: asked is 1 at the OK click, and 1 > 1 is
    // false; at Close it is 2.
    form->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++asked > 1; };
    std::vector<TCloseAction> actions;
    form->OnClose = [&](TObject*, TCloseAction& action) { actions.push_back(action); };
    driver.WhenModal("F_Dialog", [&](TCustomForm& f) {
        TSimulatedUser(f).Click("OK");
        EXPECT_TRUE(f.Visible()); // refused: the user goes on
        // The refused mrOk is cleared. Were it kept, the modal loop would still see a result and
        // end.
        EXPECT_EQ(f.ModalResult(), mrNone);
        TSimulatedUser(f).Close();
    });
    // The result belongs to the attempt that succeeded, so closing the window gives mrCancel
    // although OK was clicked earlier.
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_EQ(asked, 2);
    // OnClose ran once, for the accepted attempt only, and was offered caHide as the default
    // action.
    EXPECT_EQ(actions, std::vector<TCloseAction>{caHide});
}

TEST_F(ModalTest, AScriptThatLeavesItsFormOpenFailsInsteadOfHanging) {
    auto* form = NewForm<TDialogForm>("F_Dialog");
    driver.WhenModal("F_Dialog", [](TCustomForm&) {});
    EXPECT_THROW(form->ShowModal(), EDriverFailure);
    // The failure still takes the form down: it is hidden and no longer modal when the exception
    // reaches the caller.
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(form->Modal());

    auto* other = NewForm<TDialogForm>("F_Other");
    EXPECT_THROW(other->ShowModal(), EDriverFailure); // no script at all
}

TEST_F(ModalTest, AFormClosingWhileItIsShownNeedsNoScript) {
    auto* form = NewForm<TDialogForm>("F_Quick");
    // The result is set before the modal loop would need any input, so the driver is not asked for
    // a script.
    form->OnShow = [form](TObject*) { form->SetModalResult(mrOk); };
    EXPECT_EQ(form->ShowModal(), mrOk);
}

TEST_F(ModalTest, AReleasedFormIsDestroyedAfterTheInputThatReleasedIt) {
    auto* form = NewForm<TDialogForm>("F_Dialog");
    form->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    // Goes null when its component is destroyed, so the test can ask about the form without
    // touching a dangling pointer.
    TComponentRef<TCustomForm> ref;
    ref.Set(form);
    driver.WhenModal("F_Dialog", [&](TCustomForm& f) {
        TSimulatedUser(f).Click("OK");
        EXPECT_NE(ref.Get(), nullptr); // still in its modal loop
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    // Once ShowModal has returned, the form is gone, and the result was still delivered. The form
    // pointer must not be used from here on.
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(app->FindComponent("F_Dialog"), nullptr);
}

TEST_F(ModalTest, ExceptionsFromHandlersReachTheApplicationOfTheirForm) {
    auto* form = NewForm<TDialogForm>("F_Dialog");
    std::vector<std::string> handled;
    form->Open->OnClick = [](TObject*) { throw EDatabaseError("ORA-00942: table or view does not exist"); };
    form->Show();

    TUserInput::Click(form->Open); // no handler: the plain error box, period added
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].Kind, mtError);
    EXPECT_EQ(driver.Messages()[0].Text, "ORA-00942: table or view does not exist.");
    EXPECT_EQ(driver.Messages()[0].Caption, "Teste");

    // With a handler installed, the box is no longer shown. The handler gets the button as sender
    // and the message as thrown, without the added period.
    app->OnException = [&](TObject* sender, const Exception& e) {
        handled.push_back(static_cast<TComponent*>(sender)->Name() + ": " + e.Message());
    };
    TUserInput::Click(form->Open);
    EXPECT_EQ(handled, std::vector<std::string>{"Open: ORA-00942: table or view does not exist"});

    form->Open->OnClick = [](TObject*) { Abort(); };
    TUserInput::Click(form->Open);
    // An abort is silent on both paths: neither the handler nor the message box count goes up.
    EXPECT_EQ(handled.size(), 1u);
    EXPECT_EQ(driver.Messages().size(), 1u);

    // The handler failing in turn leaves the last-resort box.
    app->OnException = [](TObject*, const Exception&) { throw Exception("translation failed"); };
    form->Open->OnClick = [](TObject*) { throw Exception("original"); };
    TUserInput::Click(form->Open);
    ASSERT_EQ(driver.Messages().size(), 2u);
    // The box reports the exception thrown by the handler, not the one it was handling.
    EXPECT_EQ(driver.Messages()[1].Text, "translation failed.");
}

TEST_F(ModalTest, EachModuleHandlesItsOwnFormsExceptions) {
    // A second application next to the fixture's, with a form of its own. An exception must go to
    // the application that the button's form belongs to, so only one of the two counters may move.
    TApplication plugin;
    TForm* pluginForm = nullptr;
    plugin.CreateForm(pluginForm);
    auto* button = new TButton(pluginForm);
    button->SetParent(pluginForm);
    button->OnClick = [](TObject*) { throw Exception("falha"); };
    int hostCalls = 0, pluginCalls = 0;
    app->OnException = [&](TObject*, const Exception&) { ++hostCalls; };
    plugin.OnException = [&](TObject*, const Exception&) { ++pluginCalls; };
    pluginForm->Show();
    TUserInput::Click(button);
    EXPECT_EQ(pluginCalls, 1);
    EXPECT_EQ(hostCalls, 0);
    EXPECT_EQ(ApplicationOf(button), &plugin);
    EXPECT_EQ(plugin.MainForm(), pluginForm);
}

TEST_F(ModalTest, TheScriptedDriverAnswersInOrderAndRecordsEveryBox) {
    // An OK-only box needs no queued answer.
    EXPECT_EQ(MessageDlg("Tipo API não localizada. Por favor verifique.", mtWarning, {mbOK}), mrOk);
    // Answers have to be queued before the box opens, because MessageDlg returns only once it has
    // one.
    driver.AnswerMessage(mrYes);
    EXPECT_EQ(MessageDlg("Deseja excluir registro?", mtConfirmation, mbYesNo), mrYes);
    ASSERT_EQ(driver.Messages().size(), 2u);
    EXPECT_EQ(driver.Messages()[0].Kind, mtWarning);
    EXPECT_EQ(driver.Messages()[0].Text, "Tipo API não localizada. Por favor verifique.");
    EXPECT_EQ(driver.Messages()[0].Result, mrOk);
    EXPECT_EQ(driver.Messages()[1].Kind, mtConfirmation);
    EXPECT_TRUE(driver.Messages()[1].Buttons == mbYesNo);

    driver.AnswerInput("10");
    // Answers are taken in the order they were queued: the first box gets "10", the second is
    // cancelled. A cancelled InputQuery returns false and leaves value as it was.
    driver.CancelInput();
    EXPECT_EQ(InputBox("Valor igual a", "", ""), "10");
    std::string value = "padrão";
    EXPECT_FALSE(InputQuery("Contendo", "", value));
    EXPECT_EQ(value, "padrão");
    ASSERT_EQ(driver.Inputs().size(), 2u);
    EXPECT_EQ(driver.Inputs()[0].Caption, "Valor igual a");

    // A question with nothing queued, an answer that is not one of the buttons, an input box
    // with nothing queued: all fail, and the box is still recorded.
    EXPECT_THROW(app->MessageBox("Gravar?", "Aviso", MB_YESNO | MB_ICONQUESTION), EDriverFailure);
    EXPECT_EQ(driver.Messages().back().Caption, "Aviso");
    // Cancel is not among the Yes and No buttons, so the box fails. The answer is used up all the
    // same, and the next box gets the mrNo queued after it.
    driver.AnswerMessage(mrCancel);
    EXPECT_THROW(MessageDlg("Gravar?", mtConfirmation, mbYesNo), EDriverFailure);
    driver.AnswerMessage(mrNo);
    // MessageBox answers with Windows codes, so the queued mrNo comes back as IDNO.
    EXPECT_EQ(app->MessageBox("Gravar?", "Aviso", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_THROW(InputBox("Valor", "", ""), EDriverFailure);
    EXPECT_EQ(driver.PendingAnswers(), 0u);
}
