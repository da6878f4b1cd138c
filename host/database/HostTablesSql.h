#pragma once
// The host database's tables, sequences and reference data, written once in the product's Oracle
// SQL for every engine.
#include <string>
#include <vector>

namespace oracle {
class OracleDialect;
}

namespace hostdb::tables {

extern const char* const KarvoTablesSql;
extern const char* const SupportTablesSql;
extern const char* const FiscalTablesSql;
extern const char* const FinanceTablesSql;
extern const char* const SequencesSql;
extern const char* const ReferenceDataSql;

// All of them in the SQL of the dialect's engine, in the order they are made. The dialect must know
// the host's schemas.
std::vector<std::string> HostTableStatements(const oracle::OracleDialect& dialect);

} // namespace hostdb::tables
