#pragma once
// Every table, view, trigger and sequence of the host database that the product and the host's
// own screens use, with their reference data (configuration row, payment-means codes, message
// rules). Objects follow the dialect's naming: schema-qualified names are one quoted SQLite name
// "SCHEMA.NAME"; declared types are the server's (NUMBER(p[,s]), VARCHAR2(n), DATE, BLOB, CLOB),
// which tell the data layer the field class of each column.
#include "db/engines/sqlite/SqliteTarget.h"
#include "db/oracle/OracleDialect.h"

struct sqlite3;

namespace hostdb {

// Creates the objects in one savepoint. Needs the host schemas registered in the dialect (that
// is, InstallHostRoutines run on this connection), since the triggers call the host routines.
// Raises EDatabaseError when an object exists already or the engine refuses a statement.
void CreateSchema(sqlite3* db, const oracle::OracleDialect& dialect);

} // namespace hostdb
