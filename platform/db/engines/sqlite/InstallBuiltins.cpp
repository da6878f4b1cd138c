/*
 * Prepares an SQLite connection: quoting rules first, then the built-in functions, then a one-row
 * DUAL. A function or statement that the engine refuses here is raised as EDatabaseError. The
 * statement for the sequence table is only handed out as text; nothing here runs it.
 */
#include "Builtins.h"
#include "SqliteTarget.h"
#include "rtl/Exceptions.h"

namespace oracle {

namespace {

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The text is copied first because SQLite allocated the buffer, which has to be freed
        // before the throw leaves.
        const std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw EDatabaseError("Cannot prepare the embedded database: " + message);
    }
}

} // namespace

void CreateFunction(sqlite3* db, const char* name, int argCount, bool deterministic, SqlFunction function) {
    const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | (deterministic ? SQLITE_DETERMINISTIC : 0);
    if (sqlite3_create_function_v2(db, name, argCount, flags, nullptr, function, nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        throw EDatabaseError(std::string("Cannot create the function ") + name + ": " + sqlite3_errmsg(db));
}

void InstallSqliteBuiltins(sqlite3* db) {
    // A double-quoted name that matches no column is an error, as in Oracle, not a string.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    RegisterTextFunctions(db);
    RegisterDateFunctions(db);
    RegisterArithmeticFunctions(db);
    RegisterSequenceFunctions(db);
    // A temporary table belongs to this connection and leaves the database file alone; the guarded
    // insert keeps it at one row if this runs again.
    Exec(db, "CREATE TEMP TABLE IF NOT EXISTS DUAL (DUMMY VARCHAR2(1));"
             "INSERT INTO temp.DUAL (DUMMY) SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM temp.DUAL);");
}

const char* SqliteSequenceTableSql() {
    return "CREATE TABLE IF NOT EXISTS main.KARVO_SEQUENCE (NAME TEXT NOT NULL PRIMARY KEY, "
           "NEXT_VALUE INTEGER NOT NULL, INCREMENT_BY INTEGER NOT NULL DEFAULT 1, MIN_VALUE INTEGER, "
           "MAX_VALUE INTEGER)";
}

} // namespace oracle
