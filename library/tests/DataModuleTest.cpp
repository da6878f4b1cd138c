/*
 * Checks the library's data module against an in-memory database: which role password lets its
 * connection open, which company becomes current, and where the grid translation file is looked
 * for. Each password test installs the host's password and sets the library's through
 * KARVO_ROLE_PASSWORD before Database1 opens. The module pointer, the host settings and that
 * variable outlive a test, so TearDown resets them for the next one.
 */
#include "db/Database.h"
#include "grid/cxLocalizer.h"
#include "host/app/HostDatabase.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_KARVO.h"
#include "vcl/Application.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
// The data module as the library creates it, under an application whose executable is in `folder`.
class DataModule : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        folder = std::filesystem::path(::testing::TempDir()) / ("karvo-dm-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        app.ExeName = (folder / "karvo-host").string();
    }
    void TearDown() override {
        // Runs while app is still alive, since members are destroyed after TearDown; a pointer
        // left set would dangle in the next test.
        if (DataModule_Library) DataModule_Library->Free();
        DataModule_Library = nullptr;
        std::filesystem::remove_all(folder);
        SetHostDatabaseSettings(nullptr);
        unsetenv("KARVO_ROLE_PASSWORD");
    }
    // The host database accepts the role with `hostPassword`; the library uses its own setting.
    void HostRolePassword(const std::string& hostPassword) {
        InstallHostDatabaseRoutines();
        // The password is captured by value because the callback runs later, when the reference
        // may have ended.
        SetHostDatabaseSettings([hostPassword] { return hostdb::HostDbSettings{hostPassword}; });
    }
    std::filesystem::path folder;
    TApplication app;
};
} // namespace

TEST_F(DataModule, ItsOwnConnectionEnablesTheRoleAndSetsTheDefaultCompany) {
    HostRolePassword("senha-da-implantacao");
    setenv("KARVO_ROLE_PASSWORD", "senha-da-implantacao", 1);
    app.CreateForm(DataModule_Library);
    TDatabase* db = DataModule_Library->Database1;
    db->Params.SetText("SERVER NAME=:memory:\r\nDEFAULT COMPANY=4\r\n");
    db->Open();
    EXPECT_EQ(GetCurrentCompany().AsInteger(), 4);
    db->Close();

    db->Params.SetText("SERVER NAME=:memory:\r\nDEFAULT COMPANY=x\r\n");
    db->Open();
    EXPECT_EQ(GetCurrentCompany().AsInteger(), 1); // not a number: company 1
}

TEST_F(DataModule, AWrongOrMissingRolePasswordLeavesTheDatabaseClosed) {
    HostRolePassword("senha-da-implantacao");
    app.CreateForm(DataModule_Library);
    TDatabase* db = DataModule_Library->Database1;
    db->Params.SetText("SERVER NAME=:memory:\r\n");
    // Covers a wrong password and an empty one; the variable is set in both rounds.
    for (const char* setting : {"outra-senha", ""}) {
        setenv("KARVO_ROLE_PASSWORD", setting, 1);
        try {
            db->Open();
            // ADD_FAILURE does not return, so the second setting is still tried.
            ADD_FAILURE() << "opened with '" << setting << "'";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()).find("senha-da-implantacao"), std::string::npos); // never echoed
        }
        EXPECT_FALSE(db->Connected());
    }
}

TEST_F(DataModule, GridTextsAreLookedUpBesideTheRunningProgramNotTheApplicationsExeName) {
    // The file beside the name an application object was given is not the host's.
    std::ofstream(folder / "traducaodevexpress.ini") << "[English]\nscxGridGroupByBoxCaption=Drag here\n";
    // A lookup through ExeName would find the file just written and make the localizer active.
    app.CreateForm(DataModule_Library);
    EXPECT_FALSE(DataModule_Library->cxLocalizer->Active());
    EXPECT_EQ(
        DataModule_Library->TranslationFilePath(),
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "traducaodevexpress.ini").string());
}
