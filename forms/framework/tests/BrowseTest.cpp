/*
 * Drives the browse screen with simulated clicks and keys, then compares its buttons, the SQL text
 * of Q_Teste and the rows with the table behind them. A test builds its own screen, scripts the
 * modal dialogs and message answers it expects, and only then triggers the action that needs them.
 * Names reads the rows in grid order, so sorting and filtering are checked by result as well as by
 * statement text. The table holds four rows, of which CARLOS (1), ANA (2) and BRUNO (3) belong to
 * group 1 and appear in the grid.
 */
#include "TestForms.h"
#include "forms/framework/U_FiltroGlobal.h"
#include "vcl/ListBox.h"
#include "vcl/Menus.h"
#include "vcl/SpeedButton.h"

namespace {
class Browse : public FrameworkFixture {
  protected:
    // The user filters with this criterion and confirms.
    void FilterWith(TF_TesteBrowse* browse, const std::string& criterion) {
        // The script must be registered before the click, because the dialog runs modally inside
        // that click and would otherwise have nobody to close it.
        screen.WhenModal<TF_FiltroGlobal>("TF_FiltroGlobal", [criterion](TF_FiltroGlobal& f) {
            TSimulatedUser(f).EnterText("MemoWhere", criterion).Click("B_OK");
        });
        TSimulatedUser(*browse).Click("B_Filtro");
    }
    int opens = 0;
    // Counting starts when this is called, so openings made while the screen was set up or
    // filtered earlier are left out. It takes over the AfterOpen handler of the query.
    void CountOpens(TF_TesteBrowse* browse) {
        browse->Q_Teste->AfterOpen = [this](TDataSet*) { ++opens; };
    }
};
} // namespace

TEST_F(Browse, TheSessionRightsDecideTheToolbarAndTheMenu) {
    struct Case {
        const char* user;
        bool novo, exclui;
        const char* altera;
    };
    // LEITOR may insert but neither delete nor change, and CONSULTA may do none of the three. The
    // alter button stays enabled for both and only its caption turns to "&Visualiza", since the
    // row can still be looked at.
    for (const Case& c : {Case{"ADMIN", true, true, "&Altera"}, Case{"LEITOR", true, false, "&Visualiza"},
                          Case{"CONSULTA", false, false, "&Visualiza"}}) {
        SCOPED_TRACE(c.user);
        // The user is set before the screen is created, so the screen comes up under that user's
        // rights.
        SetUser(c.user);
        TF_TesteBrowse* browse = NewBrowse();
        EXPECT_EQ(browse->B_Novo->Enabled(), c.novo);
        EXPECT_EQ(browse->Novo1->Enabled(), c.novo);
        EXPECT_EQ(browse->B_Exclui->Enabled(), c.exclui);
        EXPECT_EQ(browse->Exclui1->Enabled(), c.exclui);
        EXPECT_EQ(browse->B_Altera->Caption(), c.altera);
        EXPECT_TRUE(browse->B_Altera->Enabled());
        EXPECT_TRUE(browse->Altera1->Enabled());
        EXPECT_EQ(browse->GetSQLPrincipal(), browse->Q_Teste->SQL.Text());
        EXPECT_EQ(browse->MainTableFiltro, browse->Q_Teste);
        EXPECT_EQ(Names(browse->Q_Teste), (std::vector<std::string>{"CARLOS", "ANA", "BRUNO"}));
        browse->Free();
    }
}

TEST_F(Browse, AMenuItemClicksItsButtonWheneverTheItemItselfIsEnabled) {
    TF_TesteBrowse* browse = NewBrowse();
    // This one script serves both openings below, while the message answer is queued again before
    // each press that opens the form.
    screen.WhenModal("F_TesteDetalhe", [](TCustomForm& f) { TSimulatedUser(f).Click("B_Sair"); });
    screen.AnswerMessage(mrNo); // a new row carries its defaults: closing asks
    TSimulatedUser(*browse).Press(VK_INSERT);
    EXPECT_EQ(browse->NovoClicks, 1);

    // With the button off and the item on, the key still reaches the button's handler: NovoClicks
    // goes from 1 to 2.
    browse->B_Novo->SetEnabled(false);
    screen.AnswerMessage(mrNo);
    TSimulatedUser(*browse).Press(VK_INSERT);
    EXPECT_EQ(browse->NovoClicks, 2);

    // In the opposite case the disabled item swallows the key, so the count stays at 2 although
    // the button is enabled.
    browse->B_Novo->SetEnabled(true);
    browse->Novo1->SetEnabled(false);
    TSimulatedUser(*browse).Press(VK_INSERT);
    EXPECT_EQ(browse->NovoClicks, 2);
    EXPECT_EQ(Count(), 4); // nothing was saved

    TSimulatedUser(*browse).Click("B_Print"); // no listing yet: nothing shows
    EXPECT_EQ(screen.ModalShows().size(), 2u);
}

TEST_F(Browse, WithoutUpdateRightAlterOpensTheRowReadOnly) {
    SetUser("LEITOR");
    TF_TesteBrowse* browse = NewBrowse();
    ASSERT_TRUE(browse->Q_Teste->Locate("ID", 3));
    screen.WhenModal<TF_TesteDetalhe>("F_TesteDetalhe", [](TF_TesteDetalhe& f) {
        EXPECT_EQ(f.E_NOME->Text(), "BRUNO");
        EXPECT_FALSE(f.B_Grava->Enabled());
        EXPECT_FALSE(f.B_Novo->Enabled());
        // The typed name must not reach the row: leaving raises no question, and the table still
        // says BRUNO afterwards.
        TSimulatedUser(f).EnterText("E_NOME", "BETO").Click("B_Sair");
    });
    TSimulatedUser(*browse).Press(VK_RETURN, {ssAlt});  // Altera1
    TSimulatedUser(*browse).Press(VK_DELETE, {ssCtrl}); // Exclui1 is off: nothing asks
    EXPECT_EQ(screen.ModalShows().size(), 1u);
    EXPECT_TRUE(screen.Messages().empty());
    EXPECT_EQ(Nome(3), "BRUNO");
    EXPECT_EQ(browse->Q_Teste->State(), dsBrowse);
}

TEST_F(Browse, EnterMovesToTheNextControlFromTheGridToo) {
    TF_TesteBrowse* browse = NewBrowse();
    // The screen needs a second control that takes the focus, so an edit is added to the finished
    // form. Enter then goes from the grid to Edit1 and round to the grid again.
    BuildForm(*browse, {.Components = {{.Kind = "TEdit", .Name = "Edit1", .Bounds = TBounds{0, 0, 80, 21}}}},
              {});
    TSimulatedUser user(*browse);
    user.Focus("Grid_Teste").Press(VK_RETURN);
    EXPECT_EQ(browse->ActiveControl()->Name(), "Edit1");
    user.Press(VK_RETURN);
    EXPECT_EQ(browse->ActiveControl(), browse->Grid_Teste);
    EXPECT_EQ(browse->Q_Teste->RecNo(), 1); // the grid did not take the key
}

TEST_F(Browse, ATitleClickTogglesTheOrderAndKeepsTheFiltersCondition) {
    TF_TesteBrowse* browse = NewBrowse();
    // Title columns count from 0, so 1 is NOME and 3 is VALOR. The first click on a title sorts
    // ascending and a second one on the same title turns the order round.
    UserClickGridTitle(browse->Grid_Teste, 1); // NOME
    EXPECT_NE(
        browse->Q_Teste->SQL.Text().find("/* Clausula ORDER BY */\r\nORDER BY \"NOME\" ASC /* ORDER ASC */"),
        std::string::npos);
    EXPECT_EQ(Names(browse->Q_Teste), (std::vector<std::string>{"ANA", "BRUNO", "CARLOS"}));
    EXPECT_EQ(browse->ULTIMO_ORDER_BY_Filtro, "\"NOME\"");
    UserClickGridTitle(browse->Grid_Teste, 1);
    EXPECT_NE(browse->Q_Teste->SQL.Text().find("ORDER BY \"NOME\" DESC /* ORDER DESC */"), std::string::npos);
    EXPECT_EQ(Names(browse->Q_Teste), (std::vector<std::string>{"CARLOS", "BRUNO", "ANA"}));

    // The filter dialog lists the sorted column as ascending; the criterion keeps the group parameter.
    FilterWith(browse, "VALOR > 6");
    // The order was descending before the filter and is ascending now. DORA stays out because the
    // statement still carries the condition on GRUPO.
    EXPECT_EQ(Names(browse->Q_Teste), (std::vector<std::string>{"ANA", "BRUNO"}));
    UserClickGridTitle(browse->Grid_Teste, 3); // VALOR
    const std::string sql = browse->Q_Teste->SQL.Text();
    EXPECT_NE(sql.find(" where (VALOR > 6)"), std::string::npos);
    EXPECT_NE(sql.find("ORDER BY \"VALOR\" ASC /* ORDER ASC */"), std::string::npos);
    // Sorting by another column replaces the former ORDER BY instead of adding to it, while the
    // where clause stays.
    EXPECT_EQ(sql.find("NOME\" DESC"), std::string::npos);
    EXPECT_EQ(Names(browse->Q_Teste), (std::vector<std::string>{"BRUNO", "ANA"}));
}

TEST_F(Browse, AFieldNameWithADoubleQuoteIsQuotedWithTheQuoteDoubled) {
    // The screen is created by hand here because its statement has to be changed before Show.
    auto* browse = NewComponent<TF_TesteBrowse>(app.get());
    // The alias is the three characters A"B. Inside a quoted identifier the quote must be doubled,
    // so the ORDER BY has to say "A""B"; a single quote would end the name early and the statement
    // could not open.
    browse->Q_Teste->SQL.SetText("SELECT ID, NOME AS \"A\"\"B\" FROM KARVO.TESTE_ITEM WHERE GRUPO = :GRUPO");
    browse->Show();
    UserClickGridTitle(browse->Grid_Teste, 1);
    EXPECT_NE(browse->Q_Teste->SQL.Text().find("ORDER BY \"A\"\"B\" ASC /* ORDER ASC */"), std::string::npos);
    ASSERT_TRUE(browse->Q_Teste->Active());
    EXPECT_EQ(browse->Q_Teste->Fields()[1]->AsString(), "ANA");
}

TEST_F(Browse, CancellingTheFilterChangesNothingAndConfirmingRunsWithTheSameParameters) {
    TF_TesteBrowse* browse = NewBrowse();
    FilterWith(browse, "VALOR > 6");
    // Installed after the first filter, so the count is 0 until the dialog is confirmed again.
    CountOpens(browse);
    const std::string filtered = browse->Q_Teste->SQL.Text();
    screen.WhenModal<TF_FiltroGlobal>("TF_FiltroGlobal", [](TF_FiltroGlobal& f) {
        EXPECT_EQ(f.MemoWhere->Text(), "VALOR > 6");
        TSimulatedUser(f).EnterText("MemoWhere", "ID = 2").Click("B_Cancela");
    });
    TSimulatedUser(*browse).Click("B_Filtro");
    EXPECT_EQ(browse->Q_Teste->SQL.Text(), filtered);
    EXPECT_EQ(browse->GetCriterioFiltro(), "VALOR > 6");
    EXPECT_EQ(opens, 0);
    EXPECT_TRUE(browse->Q_Teste->Active());

    screen.WhenModal<TF_FiltroGlobal>("TF_FiltroGlobal",
                                      [](TF_FiltroGlobal& f) { TSimulatedUser(f).Click("B_OK"); });
    TSimulatedUser(*browse).Click("B_Filtro");
    EXPECT_EQ(opens, 1);
    // The statement text was set anew, yet the parameter must keep both its value and its type, or
    // the reopened query would no longer be limited to group 1.
    const TParam& grupo = browse->Q_Teste->ParamByName("GRUPO");
    EXPECT_EQ(grupo.Value(), Variant(1));
    EXPECT_EQ(grupo.DataType, ftInteger);
    EXPECT_EQ(Names(browse->Q_Teste), (std::vector<std::string>{"ANA", "BRUNO"})); // DORA is of group 2
}

TEST_F(Browse, TheSilentFilterAndsItsConditionToEveryLaterFilter) {
    TF_TesteBrowse* browse = NewBrowse();
    browse->AplicaFiltro("ID <> 2");
    EXPECT_TRUE(screen.ModalShows().empty());
    EXPECT_EQ(browse->ULTIMA_CONDICAO_EXTRA, "ID <> 2");
    EXPECT_EQ(Names(browse->Q_Teste), (std::vector<std::string>{"CARLOS", "BRUNO"}));
    FilterWith(browse, "VALOR > 6");
    // Both conditions apply: VALOR > 6 alone gives ANA and BRUNO, and the remembered ID <> 2
    // removes ANA.
    EXPECT_EQ(Names(browse->Q_Teste), (std::vector<std::string>{"BRUNO"}));

    // A stored criterion that no longer runs: reported, the call abandoned, the grid as it was.
    const std::string before = browse->Q_Teste->SQL.Text();
    // The broken criterion is planted directly in the stored field, so AplicaFiltro meets it
    // without a dialog. The message comes first and EAbort then ends the call. The empty condition
    // passed in must not replace the remembered one, because the filter did not succeed.
    browse->ULTIMO_CRITERIO_Filtro = "NAO_EXISTE = 1";
    EXPECT_THROW(browse->AplicaFiltro(""), EAbort);
    ASSERT_EQ(screen.Messages().size(), 1u);
    // rfind with position 0 tests only for the prefix, as more text follows it.
    EXPECT_EQ(screen.Messages()[0].Text.rfind(
                  "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r", 0),
              0u);
    EXPECT_EQ(browse->Q_Teste->SQL.Text(), before);
    EXPECT_TRUE(browse->Q_Teste->Active());
    EXPECT_EQ(browse->ULTIMA_CONDICAO_EXTRA, "ID <> 2");
}

TEST_F(Browse, RefreshingTheCurrentRowTakesTheDatabaseValuesAndWritesNothing) {
    TF_TesteBrowse* browse = NewBrowse();
    TQuery* q = browse->Q_Teste;
    const std::string modify = browse->Upd_Teste->ModifySQL.Text();
    ASSERT_TRUE(q->Locate("ID", 3));
    // The table is changed behind the dataset's back, so the loaded row is out of date until it is
    // refreshed by its key field.
    Exec("UPDATE KARVO.TESTE_ITEM SET NOME = 'BETO', VALOR = 13 WHERE ID = 3");
    browse->AtualizaValueFields("ID");
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "BETO");
    EXPECT_EQ(q->FieldByName("VALOR")->AsFloat(), 13);
    EXPECT_EQ(q->State(), dsBrowse);
    // The fresh values must not count as an edit: nothing is left pending, and the update
    // statement reads as it did before the call.
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(browse->Upd_Teste->ModifySQL.Text(), modify);

    ASSERT_TRUE(q->Locate("ID", 2));
    // When the row is gone from the table the refresh finds nothing, and the loaded row keeps its
    // old values.
    Exec("DELETE FROM KARVO.TESTE_ITEM WHERE ID = 2");
    browse->AtualizaValueFields("ID");
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "ANA");
    EXPECT_EQ(browse->Upd_Teste->ModifySQL.Text(), modify);

    // An unknown key field raises, and even then the update statement must be left as it was.
    EXPECT_THROW(browse->AtualizaValueFields("NAO_EXISTE"), Exception);
    EXPECT_EQ(browse->Upd_Teste->ModifySQL.Text(), modify);
}
