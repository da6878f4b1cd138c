#pragma once
// Work other libraries do on every new PostgreSQL connection (names in its dialect, statements of
// their own), without reaching past the driver interface themselves.
#include <functional>

class PgConnection;
namespace oracle {
class OracleDialect;
}

using PgConnectionHook = std::function<void(PgConnection& connection, oracle::OracleDialect& dialect)>;
// Kept with the connection hooks (db/ConnectionHooks.h): ClearConnectionHooks removes it too.
void AddPgConnectionHook(PgConnectionHook hook);
