#pragma once
// The embedded drivers: "SQLITE" runs statements as written; "ORACLE" translates the product's
// Oracle SQL first and installs the server's built-in routines on every new connection.
// Connection parameters: "SERVER NAME" (or "DATABASE NAME", "PATH") is the database file; none
// or ":memory:" gives a private in-memory database.
#include "db/Driver.h"
#include <functional>
#include <vector>

struct sqlite3;
namespace oracle {
class OracleDialect;
}

using ConnectionHook = std::function<void(sqlite3*, oracle::OracleDialect&)>;

// Runs on every new "ORACLE" connection, after the built-ins (the host database adds its routines).
void AddConnectionHook(ConnectionHook hook);
void ClearConnectionHooks();
std::vector<ConnectionHook>& ConnectionHooks();

std::string DatabasePathFromParams(const TStrings& params);
