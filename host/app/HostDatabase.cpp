#include "HostDatabase.h"
#include "db/ConnectionHooks.h"
#include "db/Driver.h"
#include "host/database/DemoData.h"
#include "host/database/HostDbSettings.h"
#include "host/database/HostRoutines.h"
#include "host/database/HostSchema.h"
#include "rtl/Exceptions.h"
#include <filesystem>

namespace {
std::function<hostdb::HostDbSettings()>& SettingsProvider() {
    static std::function<hostdb::HostDbSettings()> provider = hostdb::HostDbSettings::FromEnvironment;
    return provider;
}
} // namespace

void SetHostDatabaseSettings(std::function<hostdb::HostDbSettings()> provider) {
    SettingsProvider() = provider ? std::move(provider) : hostdb::HostDbSettings::FromEnvironment;
}

void InstallHostDatabaseRoutines() {
    static const bool installed = [] {
        AddConnectionHook([](DbConnection& connection, oracle::OracleDialect& dialect) {
            if (&dialect.GetTarget() != &oracle::SqliteTarget()) return; // the kit is the embedded engine's
            hostdb::InstallHostRoutines(static_cast<sqlite3*>(connection.NativeHandle()), dialect,
                                        SettingsProvider()());
        });
        return true;
    }();
    (void)installed;
}

std::unique_ptr<TDatabase> OpenHostDatabase(const std::string& path, const std::string& databaseName) {
    if (path != ":memory:" && !std::filesystem::exists(path))
        throw Exception("Database file '" + path + "' does not exist (create it with: karvo-host init-db " +
                        path + ")");
    InstallHostDatabaseRoutines();
    auto db = std::make_unique<TDatabase>();
    db->SetName("DatabaseKarvo");
    db->SetDatabaseName(databaseName);
    db->DriverName = "ORACLE";
    db->Params.Add("SERVER NAME=" + path);
    db->Open();
    return db;
}

std::unique_ptr<TDatabase> OpenDemoMemoryDatabase(const std::string& databaseName) {
    auto db = OpenHostDatabase(":memory:", databaseName);
    auto* raw = static_cast<sqlite3*>(db->Handle()->NativeHandle());
    // The connection's own dialect is the driver's; the schema only needs the names registered.
    oracle::OracleDialect dialect(oracle::SqliteTarget());
    hostdb::InstallHostRoutines(raw, dialect, SettingsProvider()());
    hostdb::CreateSchema(raw, dialect);
    hostdb::LoadDemoData(raw, dialect);
    return db;
}
