/*
 * Covers the other form bases of the framework: the field flag helpers of TCF_Global_Form7, the
 * older detail base through a small descendant, and the plain TF_Single_Form5. The flag test works
 * on a bare query, while the form tests add controls with BuildForm, run the form modally with a
 * script and free it. Together they show where the families differ, notably in what Enter does
 * inside a memo.
 */
#include "TestForms.h"
#include "forms/framework/U_Global_Form7.h"
#include "forms/framework/U_Single_Form5.h"
#include "vcl/Menus.h"
#include "vcl/SpeedButton.h"

namespace {
class Family : public FrameworkFixture {
  protected:
    // Belongs to no screen and has no group condition, so its flags can be changed freely; the
    // caller owns it.
    std::unique_ptr<TQuery> OpenItems() {
        auto q = std::make_unique<TQuery>();
        q->DatabaseName = "Data_Base";
        q->SQL.SetText("SELECT ID, NOME, DATA, VALOR, GRUPO FROM KARVO.TESTE_ITEM ORDER BY ID");
        q->Open();
        return q;
    }
};

// A record screen of the older family with a save of its own, an edit, a memo and a grid.
class TCF_Teste7 : public TCF_DetailGrid7 {
  public:
    // The base constructor has already built its own controls. The two handlers must be in the
    // table before BuildForm runs, because the description refers to them by name. B_Grava is
    // listed without a Kind, only to hang the click on it.
    explicit TCF_Teste7(TComponent* owner) : TCF_DetailGrid7(owner) {
        THandlerTable handlers = Handlers();
        handlers.emplace("B_GravaClick", TNotifyEvent([this](TObject*) { ++saves; }));
        handlers.emplace("FormShow", TNotifyEvent([this](TObject*) { ++shows; }));
        BuildForm(*this,
                  {.Name = "CF_Teste7",
                   .Handlers = {{"OnShow", "FormShow"}},
                   .Components = {{.Name = "B_Grava", .Handlers = {{"OnClick", "B_GravaClick"}}},
                                  {.Kind = "TEdit", .Name = "Edit1", .Bounds = TBounds{8, 48, 100, 21}},
                                  {.Kind = "TMemo", .Name = "Memo1", .Bounds = TBounds{8, 76, 100, 40}},
                                  {.Kind = "TEdit", .Name = "Edit2", .Bounds = TBounds{8, 124, 100, 21}}}},
                  handlers);
    }
    int saves = 0, shows = 0;
};
} // namespace

TEST_F(Family, SetFlagKeyKeepsOnlyTheKeysInTheWhereClause) {
    auto q = OpenItems();
    TCF_Global_Form7 form;
    // The extra flag is set first to show that SetFlagKey touches only the where and key bits:
    // VALOR loses pfInWhere and keeps pfHidden.
    q->FieldByName("VALOR")->ProviderFlags = pfInUpdate | pfInWhere | pfHidden;
    // Field names match whatever their case, so "grupo" marks GRUPO as a key.
    form.SetFlagKey(q.get(), {"ID", "grupo"});
    EXPECT_EQ(q->FieldByName("ID")->ProviderFlags, pfInUpdate | pfInWhere | pfInKey);
    EXPECT_EQ(q->FieldByName("GRUPO")->ProviderFlags, pfInUpdate | pfInWhere | pfInKey);
    EXPECT_EQ(q->FieldByName("NOME")->ProviderFlags, pfInUpdate);
    EXPECT_EQ(q->FieldByName("VALOR")->ProviderFlags, pfInUpdate | pfHidden);

    q->FieldByName("NOME")->Required = true;
    // Unlike SetFlagKey this replaces the whole flag set, and it also clears Required.
    form.SetFlagField(q.get(), {"NOME", "DATA"}, pfHidden);
    EXPECT_EQ(q->FieldByName("NOME")->ProviderFlags, pfHidden);
    EXPECT_EQ(q->FieldByName("DATA")->ProviderFlags, pfHidden);
    EXPECT_FALSE(q->FieldByName("NOME")->Required);
}

TEST_F(Family, TheOlderDetailBaseRunsItsShowHandlerForNewAndItsDescendantsSave) {
    auto* form = NewComponent<TCF_Teste7>(app.get());
    EXPECT_EQ(form->Caption(), "CF_DetailGrid7");
    EXPECT_EQ(form->ClientWidth(), 624);
    EXPECT_EQ(form->B_Novo->Hint, "Gravar e inserir um registro");
    screen.WhenModal("CF_Teste7", [form](TCustomForm& f) {
        TSimulatedUser user(f);
        EXPECT_EQ(form->shows, 1);
        // Insert reaches the new button through its shortcut, and the base answers by running the
        // descendant's show handler again, so shows goes from 1 to 2.
        user.Press(VK_INSERT);
        EXPECT_EQ(form->shows, 2);
        user.Press('S', {ssCtrl});
        EXPECT_EQ(form->saves, 1);
        user.Focus("Memo1").Press(VK_RETURN); // memos pass the focus on here
        EXPECT_EQ(f.ActiveControl()->Name(), "Edit2");
        user.Click("B_Sair");
    });
    form->ShowModal();
    form->Free();
}

TEST_F(Family, TheSingleFormClosesFromItsMenuAndKeepsEnterInMemos) {
    auto* form = NewComponent<TF_Single_Form5>(app.get());
    EXPECT_EQ(form->Caption(), "<Inserir um Título>");
    EXPECT_EQ(form->ClientWidth(), 398);
    EXPECT_EQ(form->BorderStyle, bsSizeable);
    BuildForm(*form,
              {.Components = {{.Kind = "TMemo", .Name = "Memo1", .Bounds = TBounds{8, 48, 100, 40}},
                              {.Kind = "TEdit", .Name = "Edit1", .Bounds = TBounds{8, 96, 100, 21}}}},
              {});
    screen.WhenModal("F_Single_Form5", [](TCustomForm& f) {
        TSimulatedUser user(f);
        user.Focus("Memo1").Press(VK_RETURN);
        EXPECT_EQ(f.ActiveControl()->Name(), "Memo1");
        // The form has two stops for the focus, so Enter in the edit wraps round to the memo.
        user.Focus("Edit1").Press(VK_RETURN);
        EXPECT_EQ(f.ActiveControl()->Name(), "Memo1");
        user.Press(VK_ESCAPE);
    });
    // Escape closes the form through its exit item, and the modal result is mrCancel.
    EXPECT_EQ(form->ShowModal(), mrCancel);
    form->Free();
}
