/*
 * Opens one SQLite database and runs requests on it, each turned by the translator, if there is
 * one, into zero or more statements. Execute starts them in order with the same parameters, adds
 * up their changed rows and returns the cursor of the last. Exec runs the fixed control statements
 * and turns an engine error into an EDBEngineError.
 */
#include "SqliteConnection.h"
#include "SqliteCursor.h"
#include "rtl/Exceptions.h"
#include <sqlite3.h>

SqliteConnection::SqliteConnection(TSession* session, const std::string& path, SqlTranslator translator)
    : DbConnection(session), path_(path), translator_(std::move(translator)) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    // A connection is used from one thread at a time: the engine's own locking is not needed.
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed,
        // so the text is copied first.
        const std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw EDBEngineError("Cannot open database '" + path + "': " + msg);
    }
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_extended_result_codes(db_, 1);
    // SQLite by default leaves foreign keys unenforced, and the setting belongs to the connection.
    Exec("PRAGMA foreign_keys = ON");
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close_v2(db_);
}

void SqliteConnection::Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        throw EDBEngineError(msg);
    }
}

std::unique_ptr<DbCursor> SqliteConnection::Execute(std::string_view sql, const TParams& params) {
    std::vector<std::string> statements;
    if (translator_)
        statements = translator_(sql);
    else
        statements.emplace_back(sql);
    if (statements.empty()) { // a block that does nothing
        rowsAffected_ = 0;
        return std::make_unique<SqliteCursor>(db_, "SELECT 1 WHERE 0", TParams());
    }

    // Several statements from one block run as one: all or nothing.
    const bool block = statements.size() > 1;
    // A savepoint also works inside an open transaction, where BEGIN would fail.
    if (block) Exec("SAVEPOINT karvo_block");
    try {
        std::unique_ptr<SqliteCursor> last;
        int64_t changes = 0;
        for (const auto& s : statements) {
            last = std::make_unique<SqliteCursor>(db_, s, params);
            last->Start();
            // A query leaves sqlite3_changes at an earlier statement's count, which would be added
            // twice.
            if (last->ColumnCount() == 0) changes += sqlite3_changes(db_);
        }
        rowsAffected_ = changes;
        if (block) Exec("RELEASE karvo_block");
        return last;
    } catch (...) {
        if (block) {
            // ROLLBACK TO undoes the work but keeps the savepoint open, so RELEASE must follow.
            // Their results are ignored to let the first error through.
            sqlite3_exec(db_, "ROLLBACK TO karvo_block", nullptr, nullptr, nullptr);
            sqlite3_exec(db_, "RELEASE karvo_block", nullptr, nullptr, nullptr);
        }
        throw;
    }
}

void SqliteConnection::StartTransaction() {
    Exec("BEGIN");
}
void SqliteConnection::Commit() {
    Exec("COMMIT");
}
void SqliteConnection::Rollback() {
    Exec("ROLLBACK");
}
bool SqliteConnection::InTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}
