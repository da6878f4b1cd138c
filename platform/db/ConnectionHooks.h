#pragma once
// Work done on every new connection that speaks the product's Oracle SQL, after the driver has
// installed its engine's built-ins: the host database registers its schemas and routines with the
// connection's dialect and installs its server routines. A hook reaches the engine only through
// the connection, so the hooks are the same whatever the driver.
#include <functional>
#include <vector>

class DbConnection;
namespace oracle {
class OracleDialect;
}

using ConnectionHook = std::function<void(DbConnection&, oracle::OracleDialect&)>;

// Added and cleared while the process starts, then frozen (rtl/ProcessState.h).

void AddConnectionHook(ConnectionHook hook);
void ClearConnectionHooks();
void RunConnectionHooks(DbConnection& connection, oracle::OracleDialect& dialect);
