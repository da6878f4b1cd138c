/*
 * Exercises the detail form that edits, inserts, shows or deletes the current row of the browse
 * screen's query. A test positions q with Locate where the row matters, registers a script for the
 * modal form, and then calls AlteraRegistro, NovoRegistro or ConsultaRegistro, which returns once
 * the script has closed the form. ExcluiRegistro works without showing it. Afterwards the dataset
 * state, the pending updates and the table are compared, since the three can differ when a save or
 * a cancel goes wrong. One form instance serves several calls, so state left over from an earlier
 * call is tested too.
 */
#include "TestForms.h"
#include "i18n/siLang.h"
#include "vcl/Create.h"
#include "vcl/Menus.h"
#include "vcl/SpeedButton.h"

namespace {
class Detail : public FrameworkFixture {
  protected:
    // The base set-up runs first, because the browse screen and its query are built on what it
    // prepares; q is only borrowed from the screen.
    void SetUp() override {
        FrameworkFixture::SetUp();
        browse = NewBrowse();
        q = browse->Q_Teste;
        detail = NewComponent<TF_TesteDetalhe>(app.get());
    }
    void WhenShown(std::function<void(TF_TesteDetalhe&)> script) {
        screen.WhenModal<TF_TesteDetalhe>("F_TesteDetalhe", std::move(script));
    }
    TF_TesteBrowse* browse = nullptr;
    TQuery* q = nullptr;
    TF_TesteDetalhe* detail = nullptr;
};

// A snapshot of what the form lets the user do, compared as a whole. In gridReadOnly true means
// locked, the reverse of the other members.
struct Locks {
    bool novo, grava, sair, novo1, grava1, n1, sair1, adiciona1, modifica1, exclui1, gridReadOnly;
    bool operator==(const Locks&) const = default;
};
// The values are matched by position, so their order here must follow the declaration in Locks and
// the literals in the test.
Locks LocksOf(const TF_TesteDetalhe& f) {
    return {f.B_Novo->Enabled(),    f.B_Grava->Enabled(), f.B_Sair->Enabled(),    f.Novo1->Enabled(),
            f.Grava1->Enabled(),    f.N1->Enabled(),      f.Sair1->Enabled(),     f.Adiciona1->Enabled(),
            f.Modifica1->Enabled(), f.Exclui1->Enabled(), f.Grid_Filhos->ReadOnly};
}
} // namespace

TEST_F(Detail, ClosingAsksOnlyAfterAChange) {
    ASSERT_TRUE(q->Locate("ID", 1));
    // Nothing was typed, so leaving asks nothing and the row goes back to browse state.
    WhenShown([](TF_TesteDetalhe& f) { TSimulatedUser(f).Click("B_Sair"); });
    detail->AlteraRegistro(q);
    EXPECT_TRUE(screen.Messages().empty());
    EXPECT_EQ(q->State(), dsBrowse);

    WhenShown([this](TF_TesteDetalhe& f) {
        TSimulatedUser user(f);
        user.EnterText("E_NOME", "CARLA");
        // Cancel keeps the form open with the change still in it, which is why the same script can
        // leave a second time and answer No.
        screen.AnswerMessage(mrCancel);
        user.Click("B_Sair");
        ASSERT_EQ(screen.Messages().size(), 1u);
        EXPECT_EQ(screen.Messages()[0].Text, "Dados alterados. Deseja gravar o registro?");
        EXPECT_EQ(screen.Messages()[0].Kind, mtConfirmation);
        EXPECT_EQ(screen.Messages()[0].Buttons, mbYesNoCancel);
        EXPECT_TRUE(f.Visible());
        screen.AnswerMessage(mrNo);
        user.Click("B_Sair");
    });
    detail->AlteraRegistro(q);
    // No drops the typed CARLA from the dataset as well as from the table, with no cached update
    // left behind.
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "CARLOS");
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(Nome(1), "CARLOS");

    WhenShown([this](TF_TesteDetalhe& f) {
        TSimulatedUser(f).EnterText("E_NOME", "CARLA");
        // Yes saves before closing, and the transaction must be finished by the time the call
        // returns.
        screen.AnswerMessage(mrYes);
        TSimulatedUser(f).Click("B_Sair");
    });
    detail->AlteraRegistro(q);
    EXPECT_EQ(Nome(1), "CARLA");
    EXPECT_FALSE(library->InTransaction());
}

TEST_F(Detail, WithoutUpdateRightTheFormLocksItselfAndAReusedFormGetsEverythingBack) {
    // An item that was off before the lock must still be off after it, so unlocking has to restore
    // remembered states and cannot simply enable everything.
    detail->Modifica1->SetEnabled(false); // stays as it was before the lock
    const Locks open{true, true, true, true, true, true, true, true, false, true, false};
    // Only the two ways out stay enabled, the exit button and its menu item, and the grid becomes
    // read-only.
    const Locks locked{false, false, true, false, false, false, true, false, false, false, true};
    SetUser("LEITOR");
    ASSERT_TRUE(q->Locate("ID", 1));
    // Two locked calls in a row: the second must not take the locked state for the original one,
    // or the form would stay locked for good.
    for (int call = 0; call < 2; ++call) {
        WhenShown([&](TF_TesteDetalhe& f) {
            EXPECT_EQ(LocksOf(f), locked);
            // The show handler is detached while the form is locked and must be back for the next
            // user with rights.
            EXPECT_FALSE(f.OnShow);
            TSimulatedUser(f).EnterText("E_NOME", "CARLA").Click("B_Sair"); // nothing is asked
        });
        detail->AlteraRegistro(q);
    }
    EXPECT_TRUE(screen.Messages().empty());
    EXPECT_EQ(Nome(1), "CARLOS");
    EXPECT_EQ(q->State(), dsBrowse);

    SetUser("ADMIN");
    // Shows rises by exactly one, which proves that the restored handler also runs.
    const int shows = detail->Shows;
    WhenShown([&](TF_TesteDetalhe& f) {
        EXPECT_EQ(LocksOf(f), open);
        EXPECT_TRUE(f.OnShow);
        screen.AnswerMessage(mrNo);
        TSimulatedUser(f).Click("B_Sair");
    });
    detail->NovoRegistro(q);
    EXPECT_EQ(detail->Shows, shows + 1);

    // Locks once more, so that AlteraRegistro is seen to restore the form too, after NovoRegistro
    // did so above.
    SetUser("LEITOR");
    WhenShown([&](TF_TesteDetalhe& f) { TSimulatedUser(f).Click("B_Sair"); });
    detail->AlteraRegistro(q);
    SetUser("ADMIN");
    WhenShown([&](TF_TesteDetalhe& f) {
        EXPECT_EQ(LocksOf(f), open);
        TSimulatedUser(f).Click("B_Sair");
    });
    detail->AlteraRegistro(q);
}

TEST_F(Detail, NewSavesTheRowAndStartsAnother) {
    WhenShown([this](TF_TesteDetalhe& f) {
        TSimulatedUser user(f);
        std::vector<TObject*> exits; // the exit check of the box being typed in runs once on saving
        // Records the sender, so a second run of the exit check or one for another control would
        // show up in the comparison.
        f.E_NOME->OnExit = [&exits](TObject* sender) { exits.push_back(sender); };
        user.EnterText("E_NOME", "EVA");
        user.Click("B_Novo");
        EXPECT_EQ(exits, std::vector<TObject*>{f.E_NOME});
        // The first new row got ID 100 and is already in the table, while the dataset stands on
        // the next insert. The show handler has run a second time and the focus is back on the
        // first box.
        EXPECT_EQ(Nome(100), "EVA");
        EXPECT_EQ(q->State(), dsInsert);
        EXPECT_EQ(f.Shows, 2);
        EXPECT_EQ(f.ActiveControl(), f.E_NOME);
        user.EnterText("E_NOME", "FABIO").Click("B_Grava");
    });
    detail->NovoRegistro(q);
    EXPECT_EQ(Nome(101), "FABIO");
    // Four rows at the start plus EVA and FABIO.
    EXPECT_EQ(Count(), 6);
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_TRUE(screen.Messages().empty());
}

TEST_F(Detail, DeletingAsksAndNoLeavesTheRow) {
    ASSERT_TRUE(q->Locate("ID", 2));
    screen.AnswerMessage(mrNo);
    detail->ExcluiRegistro(q);
    ASSERT_EQ(screen.Messages().size(), 1u);
    EXPECT_EQ(screen.Messages()[0].Text, "Deseja excluir registro?");
    EXPECT_EQ(screen.Messages()[0].Buttons, mbYesNo);
    EXPECT_EQ(Nome(2), "ANA");
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "ANA");

    bool committed = false;
    // The argument is true for a deletion, so committed becomes true only if the handler ran and
    // was told that a row is going.
    detail->OnCommit = [&](bool deleting) { committed = deleting; };
    screen.AnswerMessage(mrYes);
    detail->ExcluiRegistro(q);
    EXPECT_TRUE(committed);
    EXPECT_EQ(Nome(2), "<none>");
    // Three rows of group 1 less the deleted one.
    EXPECT_EQ(q->RecordCount(), 2);
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_TRUE(screen.ModalShows().empty());
}

TEST_F(Detail, AFailingSaveIsRolledBackAndTheRowStaysInEditWithTheUsersValues) {
    ASSERT_TRUE(q->Locate("ID", 1));
    WhenShown([this](TF_TesteDetalhe& f) {
        // The handler runs inside the save's transaction: it writes a dependent row and then
        // fails, so the rollback has to remove both that row and the change to the name.
        f.OnCommit = [this](bool) {
            Exec("INSERT INTO KARVO.TESTE_ITEM (ID, NOME, GRUPO) VALUES (99, 'DEPENDENTE', 1)");
            throw Exception("falhou ao gravar os dependentes");
        };
        TSimulatedUser user(f);
        user.EnterText("E_NOME", "CARLA").Click("B_Grava");
        ASSERT_EQ(screen.Messages().size(), 1u);
        EXPECT_EQ(screen.Messages()[0].Text.rfind("falhou ao gravar os dependentes", 0), 0u);
        EXPECT_TRUE(f.Visible());
        // Dataset and table differ on purpose here: the row is still being edited with CARLA,
        // while the table is back at CARLOS.
        EXPECT_EQ(q->State(), dsEdit);
        EXPECT_EQ(q->FieldByName("NOME")->AsString(), "CARLA");
        EXPECT_EQ(Nome(1), "CARLOS");
        EXPECT_EQ(Count("ID = 99"), 0);
        EXPECT_FALSE(library->InTransaction());

        // With a handler that succeeds, the second click saves the values kept from the first
        // attempt, without retyping.
        f.OnCommit = [](bool) {};
        user.Click("B_Grava");
    });
    detail->AlteraRegistro(q);
    EXPECT_EQ(Nome(1), "CARLA");
    EXPECT_EQ(Count("ID = 99"), 0);
}

TEST_F(Detail, ConsultingDisablesSavingAndNewOnlyWhileShown) {
    WhenShown([](TF_TesteDetalhe& f) {
        EXPECT_FALSE(f.B_Grava->Enabled());
        EXPECT_FALSE(f.B_Novo->Enabled());
        EXPECT_FALSE(f.Grava1->Enabled());
        EXPECT_FALSE(f.Novo1->Enabled());
        TSimulatedUser(f).Click("B_Sair");
    });
    detail->ConsultaRegistro(q);
    // The buttons and items come back after the form closes, so the same instance can be used for
    // editing next.
    EXPECT_TRUE(detail->B_Grava->Enabled() && detail->B_Novo->Enabled() && detail->Grava1->Enabled() &&
                detail->Novo1->Enabled());
    EXPECT_EQ(q->State(), dsBrowse);
}

TEST_F(Detail, EnterMovesOnExceptInGridsAndMemos) {
    ASSERT_TRUE(q->Locate("ID", 1));
    WhenShown([](TF_TesteDetalhe& f) {
        TSimulatedUser user(f);
        EXPECT_EQ(f.ActiveControl(), f.E_NOME);
        user.Press(VK_RETURN);
        EXPECT_EQ(f.ActiveControl(), f.E_VALOR);
        user.Focus("Grid_Filhos");
        const int columns = f.Grid_Filhos->Columns().Count();
        ASSERT_GT(columns, 1);
        // Starts at the last column but one, so the first Enter reaches the last column and the
        // second wraps to 0; with three columns that is 1, 2, 0. The check above keeps the index
        // from going negative.
        f.Grid_Filhos->SetSelectedIndex(columns - 2);
        user.Press(VK_RETURN);
        EXPECT_EQ(f.Grid_Filhos->SelectedIndex(), columns - 1);
        user.Press(VK_RETURN);
        EXPECT_EQ(f.Grid_Filhos->SelectedIndex(), 0);
        EXPECT_EQ(f.ActiveControl(), f.Grid_Filhos);
        // The return character stays in the memo as a line break, hence two lines and no change of
        // focus.
        user.Focus("M_Obs").Type("a\rb");
        EXPECT_EQ(f.ActiveControl(), f.M_Obs);
        EXPECT_EQ(f.M_Obs->Lines().Count(), 2);
        user.Click("B_Sair");
    });
    detail->AlteraRegistro(q);
}

TEST_F(Detail, TheMenuCaptionsFollowTheLanguage) {
    TsiLangDispatcher dispatcher;
    dispatcher.SetLangNames({"Portuguese", "Spanish", "English"});
    detail->siLang_F_DetailGrid2->SetLangDispatcher(&dispatcher);
    auto captions = [this] {
        return std::vector<std::string>{detail->Novo1->Caption(),     detail->Sair1->Caption(),
                                        detail->Adiciona1->Caption(), detail->Exclui1->Caption(),
                                        detail->Grava1->Caption(),    detail->Modifica1->Caption()};
    };
    // Languages count from 1 in the order of the names, so 2 is Spanish. "&Grava" and "&Modifica"
    // read the same in all three.
    dispatcher.SetActiveLanguage(2);
    EXPECT_EQ(captions(),
              (std::vector<std::string>{"&Nuevo", "&Salir", "&Añade", "&Borra", "&Grava", "&Modifica"}));
    dispatcher.SetActiveLanguage(3);
    EXPECT_EQ(captions(),
              (std::vector<std::string>{"&New", "E&xit", "&Adds", "&Delete", "&Grava", "&Modifica"}));
    dispatcher.SetActiveLanguage(1);
    EXPECT_EQ(captions(),
              (std::vector<std::string>{"&Novo", "&Sair", "&Adiciona", "&Exclui", "&Grava", "&Modifica"}));
    // The dispatcher is a local and dies before the form, so the form must let go of it first.
    detail->siLang_F_DetailGrid2->SetLangDispatcher(nullptr);
}
