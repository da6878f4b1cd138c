/*
 * Drives the error dialog's Translate directly with a real accounting error taken from the
 * database. SetUp arms the accounting check, provokes the error with an UPDATE, keeps its message
 * and disarms the check; each test then passes that message to Translate and counts the recorded
 * inconsistencies. Both the normal path and a report that throws must end with none left.
 */
#include "db/Database.h"
#include "db/Query.h"
#include "host/app/HostDatabase.h"
#include "session/U_Erro.h"
#include "vcl/Application.h"
#include "vcl/ScriptedScreenDriver.h"
#include <gtest/gtest.h>

namespace {
// The error dialog on the library's database attached to a demo host database.
class AccountingError : public ::testing::Test {
  protected:
    void SetUp() override {
        host = OpenDemoMemoryDatabase();
        library = std::make_unique<TDatabase>();
        library->SetDatabaseName("Data_Base");
        library->SetHandle(host->Handle());
        app.CreateForm(F_Erro);
        Exec("BEGIN KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ARMA_CHECAGEM(1); END;");
        try {
            // This update is meant to fail. If it succeeded, message would stay empty and the
            // CTB_ONLINE assertion would stop the first test.
            Exec("UPDATE KARVO_FIN.ESPECIE_COBRANCA SET DESCRICAO = 'X' WHERE ID_ESPECIE_COBRANCA = 1");
        } catch (const Exception& e) {
            message = e.Message();
        }
        Exec("BEGIN KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ARMA_CHECAGEM(0); END;");
    }
    void TearDown() override {
        F_Erro->Free();
        F_Erro = nullptr;
    }
    void Exec(const std::string& sql) {
        TQuery q;
        q.DatabaseName = "Data_Base";
        q.SQL.SetText(sql);
        q.ExecSQL();
    }
    int Inconsistencies() {
        TQuery q;
        q.DatabaseName = "Data_Base";
        q.SQL.SetText("select count(*) from KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO");
        q.Open();
        return q.Fields()[0]->AsInteger();
    }
    // Members are destroyed in reverse order, so library goes before host, whose handle it uses.
    std::unique_ptr<TDatabase> host, library;
    TApplication app;
    TScriptedScreenDriver screen;
    std::string message;
};
} // namespace

TEST_F(AccountingError, TheInconsistenciesAreListedThenResetWhateverHappens) {
    ASSERT_NE(message.find("CTB_ONLINE"), std::string::npos);
    // Stays -1 if the report is never shown, which the check for more than zero also rejects.
    int listed = -1;
    screen.WhenModal("TF_ProcessarContabilizacaoInconsistencia", [&](TCustomForm& f) {
        listed = Inconsistencies();
        f.Close();
    });
    F_Erro->Translate(nullptr, Exception(message));
    EXPECT_GT(listed, 0);
    EXPECT_EQ(Inconsistencies(), 0);
    EXPECT_EQ(screen.ModalShows(), (std::vector<std::string>{"F_ProcessarContabilizacaoInconsistencia"}));
    EXPECT_EQ(F_Erro->MensagemTecnica(), ""); // the dialog's technical text is not touched
}

TEST_F(AccountingError, AFailingReportStillResetsTheInconsistencies) {
    screen.WhenModal("TF_ProcessarContabilizacaoInconsistencia",
                     [](TCustomForm&) { throw Exception("relatório indisponível"); });
    // Two things must hold together: the report's exception reaches the caller, and the rows are
    // reset on the way out.
    EXPECT_THROW(F_Erro->Translate(nullptr, Exception(message)), Exception);
    EXPECT_EQ(Inconsistencies(), 0);
}
