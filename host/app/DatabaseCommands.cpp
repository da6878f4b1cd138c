// karvo-host init-db and karvo-host sql.
#include "Commands.h"
#include "HostDatabase.h"
#include "db/Driver.h"
#include "db/Query.h"
#include "db/engines/postgresql/PgConnection.h"
#include "host/database/DemoDatabase.h"
#include "host/database/HostDbSettings.h"
#include "host/database/postgresql/PgHostDatabase.h"
#include "rdprint/Utf8.h"
#include "rtl/Exceptions.h"
#include "rtl/Strings.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>

std::string OptionValue(const Arguments& args, const std::string& name, const std::string& fallback) {
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name) return args[i + 1];
    return fallback;
}

namespace {
// Builds the demo database in a folder of its own beside `path` and moves it over the old file
// only once it is complete, so a failure (a full disk) leaves the old database as it was.
void ReplaceWithDemoDatabase(const std::string& path, const hostdb::HostDbSettings& settings) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::error_code error;
    if (fs::exists(target, error) && !fs::is_regular_file(target, error))
        throw Exception("\"" + path + "\" exists and is not a database file");
    std::string scratch =
        (target.parent_path() / ("." + target.filename().string() + ".new-XXXXXX")).string();
    if (!::mkdtemp(scratch.data()))
        throw Exception("Cannot create a folder beside \"" + path + "\": " + std::strerror(errno));
    try {
        const fs::path built = fs::path(scratch) / target.filename();
        hostdb::CreateDemoDatabase(built.string(), settings, false);
        // Journals of the old file must not be applied to the new one.
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            fs::remove(path + suffix);
        fs::rename(built, target);
    } catch (...) {
        fs::remove_all(scratch, error);
        throw;
    }
    fs::remove_all(scratch, error);
}
} // namespace

namespace {
// The product's schemas with the demo data on a PostgreSQL server, in one transaction.
void CreateServerDemoDatabase(const std::string& conninfo, bool overwrite) {
    InstallHostDatabaseRoutines();
    TStringList params;
    params.Add("SERVER NAME=" + conninfo);
    const std::unique_ptr<DbConnection> connection = CreateDriver("POSTGRESQL")->Connect(nullptr, params);
    hostdb::pg::CreateDemoDatabase(static_cast<PgConnection&>(*connection),
                                   hostdb::HostDbSettings::FromEnvironment(), overwrite);
}
} // namespace

int InitDbCommand(const Arguments& args, std::ostream& out) {
    const char* usage = "usage: karvo-host init-db FILE|--db DATABASE [--force]";
    std::string path;
    bool overwrite = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--force")
            overwrite = true;
        else if (path.empty() && args[i] == "--db" && i + 1 < args.size())
            path = args[++i];
        else if (path.empty() && args[i].rfind("--", 0) != 0)
            path = args[i];
        else
            throw Exception(usage);
    }
    if (path.empty()) throw Exception(usage);
    if (IsServerDatabase(path)) {
        CreateServerDemoDatabase(path, overwrite);
        out << "Demo database created on the PostgreSQL server\n";
    } else {
        if (overwrite)
            ReplaceWithDemoDatabase(path, hostdb::HostDbSettings::FromEnvironment());
        else
            hostdb::CreateDemoDatabase(path, hostdb::HostDbSettings::FromEnvironment(), false);
        out << "Demo database created: " << path << "\n";
    }
    return 0;
}

// Names and values are escaped: a tab or line break would break the row apart, and other control
// characters would act on the terminal.
void WriteRows(TDataSet& ds, std::ostream& out) {
    for (int i = 0; i < ds.FieldCount(); ++i)
        out << (i ? "\t" : "") << EscapeControlCharacters(ds.Fields()[i]->FieldName);
    out << "\n";
    for (ds.First(); !ds.Eof(); ds.Next()) {
        for (int i = 0; i < ds.FieldCount(); ++i)
            out << (i ? "\t" : "") << EscapeControlCharacters(ds.Fields()[i]->AsString());
        out << "\n";
    }
}

int SqlCommand(const Arguments& args, std::ostream& out) {
    const std::string path = OptionValue(args, "--db");
    std::string statement;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--db") {
            ++i;
            continue;
        }
        statement += (statement.empty() ? "" : " ") + args[i];
    }
    if (path.empty() || statement.empty()) throw Exception("usage: karvo-host sql --db FILE STATEMENT");
    auto db = OpenHostDatabase(path);
    TQuery q;
    q.DatabaseName = db->DatabaseName();
    q.ParamCheck = false; // the statement is run as typed
    q.SQL.SetText(statement);
    try {
        q.Open();
    } catch (const ENoResultSet&) {
        out << db->Connection().RowsAffected() << " row(s) affected\n";
        return 0;
    }
    WriteRows(q, out);
    return 0;
}
