// The plug-in editing collection types while another session of the same database holds their rows:
// the host's connection waits for the lock no longer than its "LOCK TIMEOUT", the database's
// message reaches the error dialog, the type and its accounts are written together or not at all,
// and the same edit goes through once the other session lets go. Then two instances of the plug-in,
// each in a process and on a connection of its own, saving the same type over and over at once.
#include "CollectionTypesFixture.h"
#include "db/Params.h"
#include "grid/cxGrid.h"
#include "grid/cxGridUserInput.h"
#include "host/tests/ProgramRun.h"
#include "vcl/Memo.h"
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>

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

// What a second process of this program is told when it runs as one of the saving instances.
const char* const kInstanceEnv = "KARVO_SAVING_INSTANCE"; // its name, in the descriptions it saves
const char* const kDatabaseEnv = "KARVO_SAVING_DATABASE"; // the host database it attaches to
constexpr int kSavesPerInstance = 6;
constexpr int kQuietMs = 120000; // an instance silent this long is taken as hung

// Messages on one line, for the instances' reports.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

// In a saving instance: one line to the test that started it.
void Report(const std::string& line) {
    std::printf("@@ %s\n", line.c_str());
    std::fflush(stdout);
}

// In the test: the instance's next report, skipping what else it prints.
std::optional<std::string> NextReport(RunningProgram& instance) {
    while (std::optional<std::string> line = instance.ReadLine(kQuietMs))
        if (line->rfind("@@ ", 0) == 0) return line->substr(3);
    return std::nullopt;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text)
        if (c == separator)
            parts.emplace_back();
        else
            parts.back().push_back(c);
    return parts;
}

class ConcurrentEditTest : public CollectionTypesTest {
  protected:
    ConcurrentEditTest() {
        hostLockTimeout = "300";
        if (const char* database = std::getenv(kDatabaseEnv)) {
            attachTo = database;      // a saving instance, on the test's database
            hostLockTimeout = "2000"; // long enough for the other instance's save, most times
        }
    }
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

    // The name of this engine's case of another test of this suite.
    static std::string SameEngineTest(const std::string& test) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = info->name();
        return std::string(info->test_suite_name()) + "." + test + name.substr(name.find('/'));
    }

    std::unique_ptr<RunningProgram> StartSavingInstance(const std::string& name) {
        ProgramCall call;
        call.Arguments = {"/proc/self/exe", "--gtest_also_run_disabled_tests",
                          "--gtest_filter=" + SameEngineTest("DISABLED_SavingInstance")};
        call.Environment = {std::string(kInstanceEnv) + "=" + name,
                            std::string(kDatabaseEnv) + "=" + (OnServer() ? server->ConnInfo() : hostFile)};
        return std::make_unique<RunningProgram>(call);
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

// One saving instance (run by the test below in a process of its own): once told to go, it saves
// the type over and over, each time with its own description and minimum value and, in the grid,
// the account the row does not have; it reports each save as written or refused with the messages
// shown.
TEST_P(ConcurrentEditTest, DISABLED_SavingInstance) {
    const char* name = std::getenv(kInstanceEnv);
    ASSERT_TRUE(name && !attachTo.empty()) << "run by TwoInstancesSavingAtOnce";
    Report("ready");
    std::string go;
    std::getline(std::cin, go);
    for (int i = 0; i < kSavesPerInstance; ++i) {
        errors.clear();
        shown.clear();
        const std::string description = std::string("Cartão ") + name + " " + std::to_string(i);
        const std::string minimum = std::to_string((name[0] == 'A' ? 100 : 200) + i);
        bool closed = false;
        AlterRow(7, [&](TSimulatedUser& detail) {
            const bool first = View(detail)->DrawRows().at(1).Cells.at(2) == "1102001";
            UserEditCell(View(detail), 1, Conta(detail), first ? "1102002" : "1102001");
            detail.EnterText("DBEdit2", description);
            detail.EnterText("DBEdit7", minimum);
            detail.Click("B_Grava");
            closed = !detail.Form().Visible();
            if (closed) return;
            EXPECT_FALSE(LibraryDatabase().InTransaction());
            Discard(detail);
        });
        if (closed && errors.empty())
            Report("saved\t" + description + "\t" + minimum);
        else
            Report("refused\t" + (shown.empty() ? "<no message>" : OneLine(shown[0])) + "\t" +
                   (errors.empty() ? "" : OneLine(errors[0])));
    }
    Report("done");
}

TEST_P(ConcurrentEditTest, TwoInstancesSavingAtOnceWriteWholeRowsOrShowTheLock) {
    std::map<std::string, std::unique_ptr<RunningProgram>> instances;
    for (const char* name : {"A", "B"})
        instances[name] = StartSavingInstance(name);
    // Both loaded and synchronized before either saves.
    for (auto& [name, instance] : instances)
        ASSERT_EQ(NextReport(*instance), "ready") << name << ":\n"
                                                  << instance->Output() << instance->Errors();
    for (auto& [name, instance] : instances)
        instance->WriteLine("go");

    std::map<std::string, std::string> lastSaved; // per instance, "description\tminimum"
    int saves = 0;
    for (auto& [name, instance] : instances) {
        std::optional<std::string> report;
        while ((report = NextReport(*instance)) != "done") {
            ASSERT_TRUE(report) << name << " hung or ended early:\n"
                                << instance->Output() << instance->Errors();
            const std::vector<std::string> parts = Split(*report, '\t');
            ASSERT_EQ(parts.size(), 3u) << *report;
            if (parts[0] == "saved") {
                lastSaved[name] = parts[1] + "\t" + parts[2];
                ++saves;
                continue;
            }
            EXPECT_EQ(parts[0], "refused");
            EXPECT_EQ(parts[1],
                      OneLine("O registro está bloqueado por outro usuário. Aguarde alguns instantes "
                              "e tente novamente.\r\n"));
            EXPECT_NE(parts[2].find(LockMessage()), std::string::npos) << parts[2];
        }
        EXPECT_EQ(instance->Finish(kQuietMs), std::optional<int>(0))
            << instance->Output() << instance->Errors();
    }
    EXPECT_GT(saves, 0);
    // The type's row as the last save written left it, every column from that one save; its
    // account rows still one per company, each on an account of the company.
    const std::string stored =
        StoredDescription() + "\t" +
        Value("SELECT VALOR_MINIMO FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 7");
    EXPECT_TRUE(stored == lastSaved["A"] || stored == lastSaved["B"])
        << stored << " is neither A's last save (" << lastSaved["A"] << ") nor B's (" << lastSaved["B"]
        << ")";
    EXPECT_EQ(Value("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO T, KARVO_FIS.CONTA_CONTABIL C "
                    "WHERE T.ID_ESPECIE_COBRANCA = 7 AND C.CODIGO_CONTA_CONTABIL = T.CODIGO_CONTA_CONTABIL "
                    "AND C.CODIGO_EMPRESA = T.CODIGO_EMPRESA"),
              "2");
    EXPECT_EQ(Value("SELECT COUNT(DISTINCT CODIGO_EMPRESA) FROM KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO "
                    "WHERE ID_ESPECIE_COBRANCA = 7"),
              "2");
}
