#pragma once
// The embedded drivers: "SQLITE" runs statements as written; "ORACLE" translates the product's
// Oracle SQL first and installs the server's built-in routines on every new connection.
// Connection parameters: "SERVER NAME" (or "DATABASE NAME", "PATH") is the database file; none
// or ":memory:" gives a private in-memory database. "LOCK TIMEOUT" (db/LockTimeout.h, 5000 by
// default) bounds the wait for another connection's lock on the file.
#include "db/Driver.h"

std::string DatabasePathFromParams(const TStrings& params);
// Applies the connection's "LOCK TIMEOUT" setting to the engine's busy wait.
void ApplyLockTimeout(DbConnection& connection, const TStrings& params);
