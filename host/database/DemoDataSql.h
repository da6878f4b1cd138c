#pragma once
// The demo rows as the product's Oracle SQL, one block per subject: each engine runs them through
// its dialect.

namespace hostdb::demo {

extern const char* const CompaniesSql;
extern const char* const ChartOfAccountsSql;
extern const char* const FinanceLookupsSql;
extern const char* const CollectionTypesSql;
extern const char* const RightsAndTextsSql;
extern const char* const PartiesSql;
extern const char* const FreightBillsSql;
extern const char* const ReceivableTitlesSql;

// The blocks above in loading order: the rows themselves, the same on every engine.
inline constexpr const char* const* RowBlocks[] = {
    &CompaniesSql,      &ChartOfAccountsSql, &FinanceLookupsSql, &CollectionTypesSql,
    &RightsAndTextsSql, &PartiesSql,         &FreightBillsSql,   &ReceivableTitlesSql};
// The configuration the demo runs with (the main company, online accounting on).
inline constexpr const char* DemoConfigurationSql =
    "UPDATE KARVO.CONFIG_KARVO SET CODIGO_EMPRESA_MATRIZ = 1, CONTABILIZACAO_ONLINE = 1";

// The embedded engine's sequences moved past the demo keys, in the engine's own SQL (its sequence
// table; the server sets its sequences itself).
extern const char* const AdvanceSequencesSql;

} // namespace hostdb::demo
