#pragma once
// The host's side of a test: a host database with demo data, the scripted screen as the user, and the
// built plug-in loaded the way the host loads it. The host database is in memory on the embedded
// engine; a fixture that runs on both engines (`HostEngine`) gets, on PostgreSQL, a database of the
// test's own on the test server (KARVO_TEST_PG), made by the host kit and opened as the host opens it.
#include "db/tests/TestEngines.h"
#include "host/app/HostDatabase.h"
#include "host/database/tests/PgScratchDatabase.h"
#include "host/loader/PluginLibrary.h"
#include "vcl/ScriptedScreenDriver.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TsiLangDispatcher;

class PluginFixture : public ::testing::Test {
  protected:
    void SetUp() override; // skips when the engine is not available here
    void TearDown() override;
    bool OpensFromSettings() const; // a server's or file's database, not the in-memory demo

    // The engine of the host database.
    virtual Engine HostEngine() const { return Engine::Embedded; }
    bool OnServer() const { return HostEngine() == Engine::PostgreSql; }
    // On the embedded engine, a database file that other connections reach rather than memory.
    virtual bool HostOnFile() const { return false; }
    // A connection of its own to the host database (a server's, or a file's).
    std::unique_ptr<DbConnection> OtherConnection() const;
    // The settings the host opens a server or file database with.
    hostdb::HostDbSettings TestSettings() const;

    // DBSync with these session parameters (LANGUAGE, DEFAULT COMPANY, ...).
    void Sync(const std::vector<std::pair<std::string, std::string>>& parameters = {{"LANGUAGE", "1"}});
    // The library's database (it lives in the process's default session).
    TDatabase& LibraryDatabase() const;
    int ActiveLanguage() const;
    std::vector<std::string> SessionRows(); // names of karvo.karvo_session, by n_value
    void Exec(const std::string& sql);
    int Count(const std::string& sql);

    std::string hostLockTimeout; // "LOCK TIMEOUT" of the host's connection, when set
    std::string attachTo;        // when set, the host database another process made (a server's or a file's)
    std::unique_ptr<PgScratchDatabase> server; // on PostgreSQL, the test's database
    std::string hostFile;                      // on the embedded engine, when HostOnFile()
    std::unique_ptr<TDatabase> host;
    std::unique_ptr<TScriptedScreenDriver> screen;
    std::unique_ptr<PluginLibrary> plugin;
};

// A plug-in fixture run on each engine: instantiate it with INSTANTIATE_FOR_EACH_ENGINE.
template <class Fixture> class OnEachEngine : public Fixture, public ::testing::WithParamInterface<Engine> {
  protected:
    Engine HostEngine() const override { return this->GetParam(); }
};

// The password of the role KARVO_USER in the test's server database.
inline constexpr const char* kTestRolePassword = "papel-de-teste";

std::string BuiltPluginPath();
