#pragma once
// The demo rows as SQL text for the engine, one block per subject.

namespace hostdb::demo {

extern const char* const CompaniesSql;
extern const char* const ChartOfAccountsSql;
extern const char* const FinanceLookupsSql;
extern const char* const CollectionTypesSql;
extern const char* const RightsAndTextsSql;
extern const char* const PartiesSql;
extern const char* const FreightBillsSql;
extern const char* const ReceivableTitlesSql;
extern const char* const AdvanceSequencesSql;

} // namespace hostdb::demo
