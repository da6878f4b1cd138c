// Every save of the collection-type screens on a disk that fails: the save is made once on a sound
// disk to count its write points, then once per write point with that point failing. Each time the
// error reaches the user, the database holds exactly what it held before the save, the screen stays
// usable and the same save made again on it works.
#include "CollectionTypesFixture.h"
#include "db/engines/sqlite/tests/DatabaseContents.h"
#include "db/engines/sqlite/tests/FaultyDisk.h"
#include "grid/cxGrid.h"
#include "grid/cxGridUserInput.h"
#include "host/loader/PluginLibrary.h"
#include <filesystem>

namespace {

class SaveOnAFaultyDisk : public CollectionTypesTest {
  protected:
    bool HostOnFile() const override { return true; }

    void SetUp() override {
        CollectionTypesTest::SetUp();
        if (IsSkipped()) return;
        screen->WhenModal("F_Erro", [this](TCustomForm& dialog) {
            ++errors_;
            TSimulatedUser(dialog).Click("SpeedButton1");
        });
        snapshot_ = hostFile + ".before";
        CopyDatabase(hostFile, snapshot_);
    }
    void TearDown() override {
        CollectionTypesTest::TearDown();
        if (!snapshot_.empty()) std::filesystem::remove(snapshot_);
    }

    // Runs `round` (the user's steps around one save, which it makes with Save) from the database of
    // the test's start: once on a sound disk, then once per write point of that save with the point
    // failing. `saved` checks the database after the save worked. The save's write points are
    // recorded as the test's property "write_points".
    void EachWritePointFails(const std::function<void()>& round, const std::function<void()>& saved) {
        failAt_ = 0;
        Round(round, saved);
        const int64_t points = points_;
        EXPECT_GT(points, 0);
        for (failAt_ = 1; failAt_ <= points && !HasFatalFailure(); ++failAt_) {
            SCOPED_TRACE("write point " + std::to_string(failAt_) + " of " + std::to_string(points));
            Round(round, saved);
        }
        RecordProperty("write_points", static_cast<int>(points));
    }

    // Inside a round: `attempt` is the user's save; on a failing disk it must be refused with a
    // message and write nothing, and `again` (the user's next save on the same screen) must work.
    void Save(const std::function<void()>& attempt, const std::function<void()>& again) {
        const std::string before = DatabaseContents(hostFile);
        const int errors = errors_;
        disk_.Arm(failAt_);
        attempt();
        const bool failed = disk_.Failed();
        points_ = disk_.WritePoints();
        disk_.Arm(0);
        if (failAt_ == 0) {
            EXPECT_EQ(errors_, errors) << "a save on a sound disk";
            return;
        }
        ASSERT_TRUE(failed);
        EXPECT_EQ(errors_, errors + 1) << "the failure is shown once";
        EXPECT_FALSE(LibraryDatabase().InTransaction());
        EXPECT_EQ(ChangedLines(before, DatabaseContents(hostFile)), "");
        again();
        EXPECT_EQ(errors_, errors + 1) << "the next save";
    }

    FaultyDisk disk_; // made before the host database opens: its connection writes through it
    int errors_ = 0;

  private:
    void Round(const std::function<void()>& round, const std::function<void()>& saved) {
        CopyDatabase(snapshot_, hostFile);
        points_ = -1;
        round();
        ASSERT_GE(points_, 0) << "the round made no save";
        saved();
    }

    std::string snapshot_;
    int64_t failAt_ = 0;
    int64_t points_ = 0;
};

INSTANTIATE_TEST_SUITE_P(Embedded, SaveOnAFaultyDisk, ::testing::Values(Engine::Embedded),
                         [](const ::testing::TestParamInfo<Engine>& info) { return EngineName(info.param); });

TcxGridDBTableView* AccountsView(TSimulatedUser& detail) {
    return detail.Find<TcxGridDBTableView>("cxGridCCTituloLevel1ContaContTitulo");
}

TcxGridColumn* AccountsColumn(TSimulatedUser& detail, const char* name) {
    return detail.Find<TcxGridColumn>(std::string("cxGridCCTituloLevel1ContaContTitulo") + name);
}

// Leaves the editor: closed by the save that worked, or left without saving.
void Leave(TSimulatedUser& detail) {
    if (detail.Form().Visible()) CollectionTypesTest::Discard(detail);
}

// An account row whose own write failed waits in the grid: the save of the type carries it.
TEST_P(SaveOnAFaultyDisk, TheCollectionTypeWithItsAccounts) {
    EachWritePointFails(
        [this] {
            AlterRow(13, [this](TSimulatedUser& detail) {
                detail.Click("B_Adiciona");
                UserEditCell(AccountsView(detail), 0, AccountsColumn(detail, "Empresa"), "4");
                disk_.Arm(1);
                UserEditCell(AccountsView(detail), 0, AccountsColumn(detail, "ContaContabil"), "1102002");
                disk_.Arm(0);
                ASSERT_TRUE(detail.Find<TQuery>("Q_Conta_Contabil_Titulo")->UpdatesPending());
                detail.EnterText("DBEdit2", "Cobrança Alterada");
                Save([&] { detail.Click("B_Grava"); },
                     [&] {
                         EXPECT_TRUE(detail.Form().Visible());
                         detail.Click("B_Grava");
                     });
                Leave(detail);
            });
        },
        [this] {
            EXPECT_EQ(
                Value("SELECT DESCRICAO FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 13"),
                "Cobrança Alterada");
            EXPECT_EQ(Value("SELECT CODIGO_CONTA_CONTABIL FROM KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO WHERE "
                            "ID_ESPECIE_COBRANCA = 13 AND CODIGO_EMPRESA = 4"),
                      "105");
        });
}

TEST_P(SaveOnAFaultyDisk, AnAccountRowOfTheType) {
    EachWritePointFails(
        [this] {
            AlterRow(13, [this](TSimulatedUser& detail) {
                detail.Click("B_Adiciona");
                UserEditCell(AccountsView(detail), 0, AccountsColumn(detail, "Empresa"), "4");
                // The complete row is written at once; after a failure it waits in the grid for the
                // save of the type.
                Save(
                    [&] {
                        UserEditCell(AccountsView(detail), 0, AccountsColumn(detail, "ContaContabil"),
                                     "1102002");
                    },
                    [&] { detail.Click("B_Grava"); });
                Leave(detail);
            });
        },
        [this] {
            EXPECT_EQ(Value("SELECT CODIGO_CONTA_CONTABIL FROM KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO WHERE "
                            "ID_ESPECIE_COBRANCA = 13 AND CODIGO_EMPRESA = 4"),
                      "105");
        });
}

TEST_P(SaveOnAFaultyDisk, AnExceptionOfTheType) {
    const auto when = [this](const char* form, TScript script) {
        screen->WhenModal(form, [script](TCustomForm& shown) {
            TSimulatedUser user(shown);
            script(user);
        });
    };
    EachWritePointFails(
        [&] {
            when("F_Especie_Cobranca_Excecao_Detalhe", [this](TSimulatedUser& editor) {
                editor.EnterText("edtLinhaProduto", "50");
                editor.EnterText("edtAcrescimoPreAutorizacao", "7,5");
                Save([&] { editor.Click("B_Grava"); },
                     [&] {
                         EXPECT_TRUE(editor.Form().Visible());
                         editor.Click("B_Grava");
                     });
                if (editor.Form().Visible()) editor.Click("B_Sair");
            });
            when("F_Especie_Cobranca_Excecao", [](TSimulatedUser& list) {
                list.Click("b_IncluiExcecao");
                if (list.Form().Visible()) list.Click("B_Sair");
            });
            AlterRow(7, [](TSimulatedUser& detail) {
                detail.Click("btnExcecao");
                Discard(detail);
            });
        },
        [this] {
            EXPECT_EQ(
                Value("SELECT ECL.PERC_ACRESC_PRE_AUTORIZADO FROM KARVO_FIN.ESPECIE_COBRANCA_LINHA ECL, "
                      "KARVO_VEN.LINHA L WHERE ECL.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA AND "
                      "ECL.ID_ESPECIE_COBRANCA = 7 AND L.CODIGO_LINHA = 50"),
                "7,5");
        });
}

TEST_P(SaveOnAFaultyDisk, DeletingACollectionType) {
    EachWritePointFails(
        [this] {
            OnBrowse([this](TSimulatedUser& browse) {
                MoveTo(Row(browse), 13);
                Save(
                    [&] {
                        screen->AnswerMessage(mrYes);
                        browse.Click("B_Exclui");
                    },
                    [&] {
                        MoveTo(Row(browse), 13);
                        screen->AnswerMessage(mrYes);
                        browse.Click("B_Exclui");
                    });
            });
        },
        [this] {
            EXPECT_EQ(Count("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 13"),
                      0);
        });
}

} // namespace

namespace {

// The session mailbox: the host writes its rows for DBSync, then the library reads and consumes
// them, each in a transaction of its own. A failure reaches the host as the exception of its call,
// which shows it.
const std::vector<std::pair<std::string, std::string>> kSessionParameters = {{"DEFAULT COMPANY", "4"},
                                                                             {"LANGUAGE", "2"}};

TEST_P(SaveOnAFaultyDisk, TheHostsSessionRows) {
    EachWritePointFails(
        [this] {
            const auto write = [this] {
                try {
                    WriteSessionRows(*host, kSessionParameters);
                } catch (const Exception&) {
                    ++errors_;
                }
            };
            Save(write, write);
        },
        [this] {
            EXPECT_EQ(SessionRows(), (std::vector<std::string>{"*BDE*DEFAULT COMPANY", "*BDE*LANGUAGE"}));
        });
}

TEST_P(SaveOnAFaultyDisk, TheSessionRowsConsumedAtDBSync) {
    EachWritePointFails(
        [this] {
            WriteSessionRows(*host, kSessionParameters);
            const auto sync = [this] {
                try {
                    plugin->Sync(*host, {}); // the rows already written
                } catch (const Exception&) {
                    ++errors_;
                }
            };
            Save(sync, sync);
        },
        [this] {
            EXPECT_EQ(ActiveLanguage(), 2);
            EXPECT_TRUE(SessionRows().empty());
        });
}

} // namespace
