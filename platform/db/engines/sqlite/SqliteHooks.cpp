/*
 * Reaches the engine's handle behind a DbConnection by dynamic_cast: a hook passes over
 * connections of another engine silently, while SqliteHandle, whose caller needs an answer, throws
 * for them.
 */
#include "SqliteHooks.h"

#include "SqliteConnection.h"
#include "db/ConnectionHooks.h"
#include "rtl/Exceptions.h"

void AddSqliteConnectionHook(SqliteConnectionHook hook) {
    AddConnectionHook([hook = std::move(hook)](DbConnection& connection, oracle::OracleDialect& dialect) {
        if (auto* embedded = dynamic_cast<SqliteConnection*>(&connection)) hook(embedded->Handle(), dialect);
    });
}

sqlite3* SqliteHandle(const DbConnection& connection) {
    const auto* embedded = dynamic_cast<const SqliteConnection*>(&connection);
    if (!embedded) throw EDatabaseError("The connection is not one of the embedded engine");
    return embedded->Handle();
}
