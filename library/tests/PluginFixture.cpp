/*
 * Builds the host side around each test: SetUp picks and opens a host database, then makes the
 * scripted screen and loads the plug-in, and TearDown undoes this in reverse. A set attachTo wins,
 * then a server engine, then HostOnFile(); otherwise the demo in memory is opened.
 * OpensFromSettings() reads that choice back from the members SetUp filled. The other methods work
 * through the open host database or through the library's database, which must already be in the
 * session.
 */
#include "PluginFixture.h"
#include "db/Query.h"
#include "db/Session.h"
#include "db/engines/postgresql/PgConnection.h"
#include "host/app/PluginPath.h"
#include "host/database/DemoDatabase.h"
#include "host/database/postgresql/PgHostDatabase.h"
#include "i18n/siLangDispatcher.h"
#include "rdprint/PrintPreview.h"
#include "rtl/Strings.h"
#include <filesystem>
#include <unistd.h>

std::string BuiltPluginPath() {
    return PluginPath();
}

hostdb::HostDbSettings PluginFixture::TestSettings() const {
    hostdb::HostDbSettings settings;
    settings.rolePassword = kTestRolePassword;
    settings.lockTimeout = hostLockTimeout;
    return settings;
}

void PluginFixture::SetUp() {
    InstallHostDatabaseRoutines();
    if (attachTo.empty() && OnServer()) {
        const auto address = PgScratchDatabase::Server();
        // The skip leaves SetUp at once with host, screen and plugin still null. GoogleTest calls
        // TearDown all the same, so the releases there must accept null members.
        if (!address) GTEST_SKIP() << PgScratchDatabase::NoServer;
        server = std::make_unique<PgScratchDatabase>(*address);
        auto connection = server->Connect();
        hostdb::pg::CreateDemoDatabase(static_cast<PgConnection&>(*connection), TestSettings(), false);
    } else if (attachTo.empty() && HostOnFile()) {
        // The process id keeps parallel runs apart and the counter keeps apart the tests of one
        // process, giving names ending in _1.db, _2.db and so on.
        static int files = 0;
        hostFile = ::testing::TempDir() + "plugin_host_" + std::to_string(::getpid()) + "_" +
                   std::to_string(++files) + ".db";
        hostdb::CreateDemoDatabase(hostFile, TestSettings(), true);
    }
    if (OpensFromSettings()) {
        // Opened as karvo-host opens `--db` (on a server, the role enabled with the password).
        SetHostDatabaseSettings([this] { return TestSettings(); });
        host = OpenHostDatabase(!attachTo.empty() ? attachTo : server ? server->ConnInfo() : hostFile);
    } else {
        host = OpenDemoMemoryDatabase();
    }
    screen = std::make_unique<TScriptedScreenDriver>();
    plugin = std::make_unique<PluginLibrary>(BuiltPluginPath());
}

bool PluginFixture::OpensFromSettings() const {
    return server || !hostFile.empty() || !attachTo.empty();
}

void PluginFixture::TearDown() {
    plugin.reset();
    screen.reset();
    host.reset();
    // The callback holds this fixture's pointer, so it must go before the fixture does. The check
    // comes before server.reset(), because on a server it is that member that makes it true.
    if (OpensFromSettings()) SetHostDatabaseSettings(nullptr);
    server.reset(); // after every connection to it
    if (!hostFile.empty()) std::filesystem::remove(hostFile);
}

std::unique_ptr<DbConnection> PluginFixture::OtherConnection() const {
    if (server) return server->Connect();
    if (hostFile.empty()) throw std::runtime_error("an in-memory host database has no other connection");
    TStringList params;
    params.Add("SERVER NAME=" + hostFile);
    return CreateDriver("ORACLE")->Connect(nullptr, params);
}

void PluginFixture::Sync(const std::vector<std::pair<std::string, std::string>>& parameters) {
    plugin->Sync(*host, parameters);
}

TDatabase& PluginFixture::LibraryDatabase() const {
    TDatabase* db = Session->FindDatabase("Data_Base");
    if (!db) throw std::runtime_error("the library's database is not in the session");
    return *db;
}

int PluginFixture::ActiveLanguage() const {
    // The dispatcher is looked up among the components of the database's owner. The cast gives
    // null both for a missing component and for one of another type, so one check covers both.
    TComponent* module = LibraryDatabase().Owner();
    auto* dispatcher = dynamic_cast<TsiLangDispatcher*>(module->FindComponent("siLangDispatcher_Main"));
    if (!dispatcher) throw std::runtime_error("no language dispatcher");
    return dispatcher->ActiveLanguage();
}

std::vector<std::string> PluginFixture::SessionRows() {
    TQuery q;
    q.DatabaseName = host->DatabaseName();
    q.SQL.SetText("select name from karvo.karvo_session order by n_value");
    q.Open();
    std::vector<std::string> names;
    for (q.First(); !q.Eof(); q.Next())
        names.push_back(q.Fields()[0]->AsString());
    return names;
}

void PluginFixture::Exec(const std::string& sql) {
    TQuery q;
    q.DatabaseName = host->DatabaseName();
    q.SQL.SetText(sql);
    q.ExecSQL();
}

// Reads the first column of the first row, so the statement should return a row, as a select
// count(*) does.
int PluginFixture::Count(const std::string& sql) {
    TQuery q;
    q.DatabaseName = host->DatabaseName();
    q.SQL.SetText(sql);
    q.Open();
    return q.Fields()[0]->AsInteger();
}
