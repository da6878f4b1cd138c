/*
 * Builds a demo database file from nothing. CreateDemoDatabase clears the path and hands over to
 * Populate, which opens a connection, installs the routines, and creates schema and rows in one
 * transaction. On failure Populate rolls back and rethrows, its connection closes during
 * unwinding, and only then are the files deleted.
 */
#include "DemoDatabase.h"

#include "DemoData.h"
#include "HostRoutines.h"
#include "HostSchema.h"
#include "SqliteSupport.h"

#include "rtl/Exceptions.h"
#include <filesystem>
#include <memory>
#include <sqlite3.h>
#include <system_error>

namespace hostdb {

namespace {

struct CloseConnection {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};

// The side files go too, because SQLite could take a leftover journal or WAL for that of a new
// database with the same name.
void RemoveDatabaseFiles(const std::string& path) {
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        std::filesystem::remove(path + suffix, ignored);
}

void Populate(const std::string& path, const HostDbSettings& settings) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before rc is checked, since a failed open usually still yields a handle that must be
    // closed.
    std::unique_ptr<sqlite3, CloseConnection> db(raw);
    if (rc != SQLITE_OK)
        throw EDatabaseError("Não foi possível criar o banco de dados \"" + path +
                             "\": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
    oracle::InstallSqliteBuiltins(db.get());
    oracle::OracleDialect dialect(oracle::SqliteTarget());
    InstallHostRoutines(db.get(), dialect, settings);
    ExecSql(db.get(), "BEGIN");
    try {
        CreateSchema(db.get(), dialect);
        LoadDemoData(db.get(), dialect);
        ExecSql(db.get(), "COMMIT");
    } catch (...) {
        // The result is ignored so that a failed rollback cannot replace the exception being
        // rethrown.
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace

void CreateDemoDatabase(const std::string& path, const HostDbSettings& settings, bool overwrite) {
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        if (!std::filesystem::is_regular_file(path, error))
            throw EDatabaseError("O caminho \"" + path + "\" existe e não é um arquivo de banco de dados.");
        if (!overwrite)
            throw EDatabaseError("O arquivo \"" + path +
                                 "\" já existe. Escolha outro caminho ou peça para sobrescrevê-lo.");
        RemoveDatabaseFiles(path);
        if (std::filesystem::exists(path, error))
            throw EDatabaseError("Não foi possível remover o arquivo existente \"" + path + "\".");
    }
    try {
        Populate(path, settings);
    } catch (...) {
        RemoveDatabaseFiles(path);
        throw;
    }
}

} // namespace hostdb
