/*
 * Wraps SQLite so that a failure to prepare, step or run SQL text surfaces as EDatabaseError. A
 * Statement is prepared by its constructor, bound by parameter numbers that start at 1, then
 * stepped; its columns, counted from 0, are read after Step returns true. Savepoints begin and end
 * through ExecSql, but their rollback ignores errors, so that WithinSavepoint can rethrow the
 * exception that caused it.
 */
#include "SqliteSupport.h"

#include "rtl/Exceptions.h"
#include <sqlite3.h>

namespace hostdb {

namespace {
[[noreturn]] void RaiseEngineError(sqlite3* db) {
    throw EDatabaseError(sqlite3_errmsg(db));
}
} // namespace

void ExecSql(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied before sqlite3_free releases the engine's buffer.
        std::string text = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw EDatabaseError(text);
    }
}

void BeginSavepoint(sqlite3* db, const char* name) {
    ExecSql(db, ("SAVEPOINT " + std::string(name)).c_str());
}

void ReleaseSavepoint(sqlite3* db, const char* name) {
    ExecSql(db, ("RELEASE " + std::string(name)).c_str());
}

void RollbackSavepoint(sqlite3* db, const char* name) noexcept {
    // ROLLBACK TO undoes the work but leaves the savepoint on the stack; RELEASE then removes it.
    const std::string sql = "ROLLBACK TO " + std::string(name) + "; RELEASE " + name;
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
        RaiseEngineError(db);
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

void Statement::Bind(int index, int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
}

void Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text need not live until
    // Step.
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void Statement::Bind(int index, const std::optional<int64_t>& value) {
    if (value)
        Bind(index, *value);
    else
        BindNull(index);
}

void Statement::BindNull(int index) {
    sqlite3_bind_null(stmt_, index);
}

void Statement::BindValue(int index, sqlite3_value* value) {
    sqlite3_bind_value(stmt_, index, value);
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    RaiseEngineError(db_);
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string Statement::Text(int column) const {
    // Fetch the text before its byte count, as fetching may convert the value. NULL reads as an
    // empty string; IsNull tells the two apart.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

} // namespace hostdb
