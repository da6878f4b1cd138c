#pragma once
// The host database's tables and reference data as SQL text, shared by both engines.

namespace hostdb::tables {

extern const char* const KarvoTablesSql;
extern const char* const SupportTablesSql;
extern const char* const FiscalTablesSql;
extern const char* const FinanceTablesSql;
extern const char* const ReferenceDataSql;

} // namespace hostdb::tables
