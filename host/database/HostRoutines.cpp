/*
 * Prepares one connection: registers the host schemas in the dialect, then creates the routine
 * families around a single shared session state.
 */
#include "HostRoutines.h"

#include "RoutineRegistrar.h"
#include "SqliteSupport.h"

namespace hostdb {

void InstallHostRoutines(sqlite3* db, oracle::OracleDialect& dialect, const HostDbSettings& settings) {
    for (const char* schema : HostSchemas)
        dialect.AddSchema(schema);

    auto session = std::make_shared<HostSession>();
    session->settings = settings;
    RoutineRegistrar registrar(db, dialect, session);
    RegisterSessionRoutines(registrar);
    RegisterErrorMessageRoutine(registrar);
    RegisterAccountingCheckRoutines(registrar);
    RegisterTaxNumberRoutine(registrar);
    RegisterAccountRoutines(registrar);
    RegisterRoleRoutine(registrar);

    // SQLite keeps this setting per connection and ignores it inside an open transaction.
    ExecSql(db, "PRAGMA foreign_keys = ON");
}

} // namespace hostdb
