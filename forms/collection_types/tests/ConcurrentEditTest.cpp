// The plug-in editing collection types while another session of the same database holds their rows:
// the host's connection waits for the lock no longer than its "LOCK TIMEOUT", the database's
// message reaches the error dialog, the type and its accounts are written together or not at all,
// and the same edit goes through once the other session lets go.
#include "CollectionTypesFixture.h"
#include "db/Params.h"
#include "grid/cxGrid.h"
#include "grid/cxGridUserInput.h"
#include "vcl/Memo.h"

namespace {

TcxGridDBTableView* View(TSimulatedUser& detail) {
    return detail.Find<TcxGridDBTableView>("cxGridCCTituloLevel1ContaContTitulo");
}

TcxGridColumn* Conta(TSimulatedUser& detail) {
    return detail.Find<TcxGridColumn>("cxGridCCTituloLevel1ContaContTituloContaContabil");
}

// Company 4's account row of the card type 7, and its account (1102002) before any edit.
const char* const kAccountRow = "ID_ESPECIE_COBRANCA_CT_CARTAO = 2";
const char* const kStoredAccount = "105";
const char* const kStoredDescription = "Cartão de Crédito PagSul";

class ConcurrentEditTest : public CollectionTypesTest {
  protected:
    ConcurrentEditTest() { hostLockTimeout = "300"; }
    bool HostOnFile() const override { return true; }

    void SetUp() override {
        CollectionTypesTest::SetUp();
        if (IsSkipped()) return;
        // The message shown and, through the dialog's copy, the database's own.
        screen->WhenModal("F_Erro", [this](TCustomForm& dialog) {
            TSimulatedUser user(dialog);
            shown.push_back(user.Find<TMemo>("Memo1")->Lines().Text());
            user.ChooseMenuItem("Copiarinformaestcnicas1");
            errors.push_back(screen->ClipboardText());
            user.Click("SpeedButton1");
        });
    }

    // What the engine says when a lock wait ends: the server's lock timeout, the file's busy lock.
    std::string LockMessage() const {
        return OnServer() ? "canceling statement due to lock timeout" : "database is locked";
    }

    // Another session's open transaction that has written the account row of company 4.
    std::unique_ptr<DbConnection> HoldAccountRow() {
        auto other = OtherConnection();
        other->StartTransaction();
        TParams none;
        other->Execute(std::string("UPDATE KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO SET CODIGO_CONTA_CONTABIL = "
                                   "CODIGO_CONTA_CONTABIL WHERE ") +
                           kAccountRow,
                       none);
        return other;
    }

    std::string StoredAccount() {
        return Value(
            std::string("SELECT CODIGO_CONTA_CONTABIL FROM KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO WHERE ") +
            kAccountRow);
    }
    std::string StoredDescription() {
        return Value("SELECT DESCRICAO FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 7");
    }

    // Moves company 4's row to account 1102001 and renames the type, then saves.
    void EditAndSave(TSimulatedUser& detail) {
        UserEditCell(View(detail), 1, Conta(detail), "1102001");
        detail.EnterText("DBEdit2", "Cartão Alterado");
        detail.Click("B_Grava");
    }

    std::vector<std::string> errors; // the error dialog's technical details, in order
    std::vector<std::string> shown;  // and the messages it showed
};
INSTANTIATE_FOR_EACH_ENGINE(ConcurrentEditTest);

TEST_P(ConcurrentEditTest, ALockedRowEndsTheSaveWithTheDatabasesMessageAndWritesNothing) {
    auto other = HoldAccountRow();
    AlterRow(7, [&](TSimulatedUser& detail) {
        EditAndSave(detail);
        EXPECT_FALSE(errors.empty());
        for (const std::string& error : errors)
            EXPECT_NE(error.find("****** Mensagem Técnica ******\r\n"), std::string::npos) << error;
        for (const std::string& error : errors)
            EXPECT_NE(error.find(LockMessage()), std::string::npos) << error;
        for (const std::string& message : shown)
            EXPECT_EQ(message,
                      "O registro está bloqueado por outro usuário. Aguarde alguns instantes e tente "
                      "novamente.\r\n");
        EXPECT_TRUE(detail.Form().Visible());
        EXPECT_FALSE(LibraryDatabase().InTransaction());
        Discard(detail);
    });
    EXPECT_EQ(StoredDescription(), kStoredDescription);
    EXPECT_EQ(StoredAccount(), kStoredAccount);

    // The other session lets go: the same edit is written, the type with its account.
    other->Rollback();
    errors.clear();
    AlterRow(7, [&](TSimulatedUser& detail) { EditAndSave(detail); });
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_EQ(StoredDescription(), "Cartão Alterado");
    EXPECT_EQ(StoredAccount(), Value("SELECT CODIGO_CONTA_CONTABIL FROM KARVO_FIS.CONTA_CONTABIL "
                                     "WHERE CODIGO_EMPRESA = 4 AND CONTA = 1102001"));
}

} // namespace
