/*
 * Opens the host's database through one of two drivers, chosen by the form of the database string,
 * and prepares each session. The connection hooks are installed before the first connection opens,
 * and the settings come from one replaceable provider that is asked again whenever they are
 * needed. The in-memory demo database takes the same path and then gets its schema and data.
 */
#include "HostDatabase.h"
#include "db/Driver.h"
#include "db/Query.h"
#include "db/engines/postgresql/PgHooks.h"
#include "db/engines/sqlite/SqliteHooks.h"
#include "host/database/DemoData.h"
#include "host/database/HostDbSettings.h"
#include "host/database/HostRoutines.h"
#include "host/database/HostSchema.h"
#include "host/database/postgresql/PgHostDatabase.h"
#include "rtl/Exceptions.h"
#include <filesystem>

namespace {
// A static inside the function is built at first use, so the provider is ready even when it is
// called during static initialisation.
std::function<hostdb::HostDbSettings()>& SettingsProvider() {
    static std::function<hostdb::HostDbSettings()> provider = hostdb::HostDbSettings::FromEnvironment;
    return provider;
}
} // namespace

void SetHostDatabaseSettings(std::function<hostdb::HostDbSettings()> provider) {
    // An empty function restores the environment as the source.
    SettingsProvider() = provider ? std::move(provider) : hostdb::HostDbSettings::FromEnvironment;
}

void InstallHostDatabaseRoutines() {
    // The initialiser of a static runs once, so repeated calls do not add the hooks again. The
    // SQLite hook asks for the settings when it runs, so a provider set later still applies to
    // later connections.
    static const bool installed = [] {
        AddSqliteConnectionHook([](sqlite3* db, oracle::OracleDialect& dialect) {
            hostdb::InstallHostRoutines(db, dialect, SettingsProvider()());
        });
        AddPgConnectionHook(
            [](PgConnection&, oracle::OracleDialect& dialect) { hostdb::pg::RegisterHostNames(dialect); });
        return true;
    }();
    (void)installed;
}

bool IsServerDatabase(const std::string& db) {
    // An equals sign anywhere is enough: "host=db1 dbname=karvo" is a server, and so is a file
    // path that contains one.
    return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0 ||
           db.find('=') != std::string::npos;
}

std::string BesideDatabase(const std::string& db) {
    return IsServerDatabase(db) ? "karvo-host" : db;
}

namespace {
// "SET ROLE ... IDENTIFIED BY" with the password as a quoted name, so it cannot change the statement.
void EnableRole(TDatabase& db, const std::string& password) {
    // Quotes inside the password are doubled: ab"c becomes "ab""c".
    std::string quoted = "\"";
    for (char c : password)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    TQuery q;
    q.DatabaseName = db.DatabaseName();
    // A colon in the password must not be taken for a parameter.
    q.ParamCheck = false;
    q.SQL.SetText("SET ROLE KARVO_USER IDENTIFIED BY " + quoted + "\"");
    q.ExecSQL();
}

std::unique_ptr<TDatabase> OpenWithDriver(const char* driver, const std::string& serverName,
                                          const std::string& databaseName) {
    // The hooks act on new connections, so they have to be in place before Open below.
    InstallHostDatabaseRoutines();
    auto db = std::make_unique<TDatabase>();
    db->SetName("DatabaseKarvo");
    db->SetDatabaseName(databaseName);
    db->DriverName = driver;
    db->Params.Add("SERVER NAME=" + serverName);
    const std::string lockTimeout = SettingsProvider()().lockTimeout;
    if (!lockTimeout.empty()) db->Params.Add("LOCK TIMEOUT=" + lockTimeout);
    db->Open();
    return db;
}
} // namespace

std::unique_ptr<TDatabase> OpenHostDatabase(const std::string& path, const std::string& databaseName) {
    if (IsServerDatabase(path)) {
        auto db = OpenWithDriver("POSTGRESQL", path, databaseName);
        const std::string password = SettingsProvider()().rolePassword;
        if (!password.empty()) EnableRole(*db, password);
        return db;
    }
    if (path != ":memory:" && !std::filesystem::exists(path))
        throw Exception("Database file '" + path + "' does not exist (create it with: karvo-host init-db " +
                        path + ")");
    return OpenWithDriver("ORACLE", path, databaseName);
}

std::unique_ptr<TDatabase> OpenDemoMemoryDatabase(const std::string& databaseName) {
    auto db = OpenHostDatabase(":memory:", databaseName);
    // The handle still belongs to the connection in db and must not be closed here.
    sqlite3* raw = SqliteHandle(*db->Handle());
    // The connection's own dialect is the driver's; the schema only needs the names registered.
    oracle::OracleDialect dialect(oracle::SqliteTarget());
    hostdb::InstallHostRoutines(raw, dialect, SettingsProvider()());
    // The tables have to exist before the demo rows are loaded into them.
    hostdb::CreateSchema(raw, dialect);
    hostdb::LoadDemoData(raw, dialect);
    return db;
}
