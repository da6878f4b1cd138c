/*
 * Wraps the hook in a general connection hook that skips connections of other engines, where
 * dynamic_cast gives null.
 */
#include "PgHooks.h"

#include "PgConnection.h"
#include "db/ConnectionHooks.h"

void AddPgConnectionHook(PgConnectionHook hook) {
    AddConnectionHook([hook = std::move(hook)](DbConnection& connection, oracle::OracleDialect& dialect) {
        if (auto* server = dynamic_cast<PgConnection*>(&connection)) hook(*server, dialect);
    });
}
