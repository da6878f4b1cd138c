#pragma once
// What other libraries do with a connection of the embedded engine, without reaching past the
// driver interface themselves: work on every new "ORACLE" connection (routines of their own on the
// engine, names in its dialect), and the engine's handle of a connection known to be this engine's.
#include <functional>

struct sqlite3;
class DbConnection;
namespace oracle {
class OracleDialect;
}

// Run on every new connection of the embedded engine that speaks Oracle, after its built-ins.
using SqliteConnectionHook = std::function<void(sqlite3* db, oracle::OracleDialect& dialect)>;
// Kept with the connection hooks (db/ConnectionHooks.h): ClearConnectionHooks removes it too.
void AddSqliteConnectionHook(SqliteConnectionHook hook);

// The engine's handle of a connection an embedded driver made; EDatabaseError for any other.
sqlite3* SqliteHandle(const DbConnection& connection);
