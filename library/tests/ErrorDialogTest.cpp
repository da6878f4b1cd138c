/*
 * Follows a database error from an event in a library screen to what the user sees.
 * RaiseInLibraryScreen scripts the screen to raise and handle the error, then opens it modally
 * through the plug-in; handlers registered with WhenModal play the user in whichever window comes
 * next. An ordinary error must give the translated dialog, while one carrying CTB_ONLINE must give
 * the inconsistency report and leave nothing recorded.
 */
#include "PluginFixture.h"
#include "db/Query.h"
#include "vcl/Application.h"
#include "vcl/Keys.h"
#include "vcl/Memo.h"
#include "vcl/SimulatedUser.h"

namespace {
// Raises `message` from an event of a library screen: the library's application handles it.
void RaiseInLibraryScreen(TScriptedScreenDriver& screen, PluginLibrary& plugin, const std::string& message) {
    // The script is only registered here; it runs when the call to EspecieCobranca below shows the
    // screen.
    screen.WhenModal("TF_Especie_Cobranca", [message](TCustomForm& form) {
        try {
            throw EDatabaseError(message);
        } catch (...) {
            // HandleUserException is given the form but not the error, so it has to be called
            // inside the catch block, while the exception is current.
            HandleUserException(&form);
        }
        // Without this the modal session would have no scripted end.
        TSimulatedUser(form).Close();
    });
    plugin.EspecieCobranca(true);
}
} // namespace

TEST_F(PluginFixture, ErrorsAreShownTranslatedAndEnterClosesTheDialog) {
    Sync();
    const std::string raw = "ORA-00001: unique constraint (KARVO_FIN.PK_ESPECIE_COBRANCA) violated";
    std::string shown, clipboard;
    screen->WhenModal("F_Erro", [&](TCustomForm& form) {
        shown = TSimulatedUser(form).Find<TMemo>("Memo1")->Lines().Text();
        TSimulatedUser(form).ChooseMenuItem("Copiarinformaestcnicas1");
        TSimulatedUser(form).Press(VK_RETURN);
        EXPECT_EQ(form.ModalResult(), mrOk);
    });
    RaiseInLibraryScreen(*screen, *plugin, raw);

    TQuery q;
    q.DatabaseName = host->DatabaseName();
    // The expected text comes from the database's own translation function, so the test does not
    // depend on its wording.
    q.SQL.SetText("select karvo.pkg_erro.mensagem_erro(:m) from dual");
    q.ParamByName("m").SetAsString(raw);
    q.Open();
    const std::string translated = q.Fields()[0]->AsString();
    EXPECT_NE(translated, raw);
    EXPECT_EQ(shown, translated + "\r\n");
    // The copied text holds both versions under their headings, the translated one first and the
    // raw one last.
    EXPECT_EQ(screen->ClipboardText(), "****** Mensagem Exibida ******\r\n" + translated +
                                           "\r\n\r\n\r\n****** Mensagem Técnica ******\r\n" + raw + "\r\n");
}

TEST_F(PluginFixture, TheAccountingMarkerOnlyCountsInCapitals) {
    Sync();
    int dialogs = 0;
    screen->WhenModal("F_Erro", [&](TCustomForm& form) {
        ++dialogs;
        TSimulatedUser(form).Click("SpeedButton1");
    });
    // Same marker in lower case: it must be treated as an ordinary error, so the dialog appears
    // once.
    RaiseInLibraryScreen(*screen, *plugin, "ORA-20901: ctb_online em minúsculas");
    EXPECT_EQ(dialogs, 1);
}

TEST_F(PluginFixture, AnAccountingInconsistencyIsListedAndResetWithoutTheDialog) {
    Sync();
    Exec("BEGIN KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ARMA_CHECAGEM(1); END;");
    std::string message;
    try {
        Exec("UPDATE KARVO_FIN.ESPECIE_COBRANCA SET DESCRICAO = 'Boleto' WHERE ID_ESPECIE_COBRANCA = 1");
    } catch (const Exception& e) {
        message = e.Message();
    }
    ASSERT_NE(message.find("CTB_ONLINE"), std::string::npos);
    // Disarmed before the screen opens, so that the check is on only for the UPDATE that supplies
    // the message.
    Exec("BEGIN KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ARMA_CHECAGEM(0); END;");
    // -1 tells a report that never opened from one that opened on an empty table.
    int listed = -1;
    screen->WhenModal("F_ProcessarContabilizacaoInconsistencia", [&](TCustomForm& form) {
        listed = Count("select count(*) from KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO");
        TSimulatedUser(form).Click("B_Sair");
    });
    RaiseInLibraryScreen(*screen, *plugin, message);
    // The inconsistency report instead of the error dialog.
    EXPECT_EQ(screen->ModalShows(),
              (std::vector<std::string>{"TF_Especie_Cobranca", "F_ProcessarContabilizacaoInconsistencia"}));
    EXPECT_GT(listed, 0);
    EXPECT_EQ(Count("select count(*) from KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
    // Nothing is left pending for the next recording either.
    Exec("BEGIN KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;");
    EXPECT_EQ(Count("select count(*) from KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
}
