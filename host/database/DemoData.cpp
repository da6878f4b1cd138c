/*
 * Checks that each host schema is registered, then translates the demo row blocks through the
 * dialect and executes the resulting statements inside one savepoint.
 */
#include "DemoData.h"

#include "DemoDataSql.h"
#include "HostRoutines.h"
#include "SqliteSupport.h"

#include "rtl/Exceptions.h"

namespace hostdb {

void LoadDemoData(sqlite3* db, const oracle::OracleDialect& dialect) {
    for (const char* schema : HostSchemas)
        if (!dialect.IsSchema(schema))
            throw EDatabaseError(
                std::string("O esquema ") + schema +
                " não está registrado: instale as rotinas do host na conexão antes de carregar "
                "os dados de demonstração.");
    const auto run = [db, &dialect](const char* oracleSql) {
        for (const std::string& statement : dialect.Translate(oracleSql))
            ExecSql(db, statement.c_str());
    };
    WithinSavepoint(db, "HOSTDB_DEMO", [&] {
        for (const char* const* block : demo::RowBlocks)
            run(*block);
        // Already in the engine's own SQL, so it goes straight to ExecSql instead of through the
        // translation in run.
        ExecSql(db, demo::AdvanceSequencesSql);
        run(demo::DemoConfigurationSql);
    });
}

} // namespace hostdb
