// KARVO.FORMATA_CNPJ. A number argument is read as its digits, so leading zeros of a number are
// gone and it is formatted only when its digits still count 14 or 11.
#include "RoutineRegistrar.h"
#include "TaxNumberFormat.h"

#include <sqlite3.h>

namespace hostdb {

namespace {

void FormataCnpj(sqlite3_context* context, sqlite3_value** args, HostSession&) {
    const auto text = TextArgument(args[0]);
    if (text)
        ResultText(context, FormatTaxNumber(*text));
    else
        sqlite3_result_null(context);
}

} // namespace

void RegisterTaxNumberRoutine(RoutineRegistrar& registrar) {
    registrar.AddRoutine("KARVO.FORMATA_CNPJ", 1, FormataCnpj, true);
}

} // namespace hostdb
