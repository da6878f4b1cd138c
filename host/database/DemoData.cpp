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
    WithinSavepoint(db, "HOSTDB_DEMO", [db] {
        for (const char* const* block : demo::RowBlocks)
            ExecSql(db, *block);
        ExecSql(db, demo::AdvanceSequencesSql);
        ExecSql(db, demo::DemoConfigurationSql);
    });
}

} // namespace hostdb
