// KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS: whether an accounting account has child accounts.
// The chart is a tree by CLASSIFICACAO within one company: "1.1.01.001" is a child of "1.1.01",
// "1.1" and "1". An account without children (an analytic account) gives 0, and so does a key
// that names no account; a NULL key gives NULL.
#include "RoutineRegistrar.h"
#include "SqliteSupport.h"

#include <sqlite3.h>

namespace hostdb {

namespace {

void PossuiFilhos(sqlite3_context* context, sqlite3_value** args, HostSession&) {
    const auto key = IntegerArgument(args[0]);
    if (!key) {
        sqlite3_result_null(context);
        return;
    }
    // Children sort between "<classificacao>." and "<classificacao>/" ('/' follows '.').
    Statement query(
        sqlite3_context_db_handle(context),
        "SELECT 1 FROM \"KARVO_FIS.CONTA_CONTABIL\" P, \"KARVO_FIS.CONTA_CONTABIL\" C "
        "WHERE P.CODIGO_CONTA_CONTABIL = ?1 AND C.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
        "AND C.CLASSIFICACAO > P.CLASSIFICACAO || '.' AND C.CLASSIFICACAO < P.CLASSIFICACAO || '/' "
        "LIMIT 1");
    query.Bind(1, *key);
    sqlite3_result_int(context, query.Step() ? 1 : 0);
}

} // namespace

void RegisterAccountRoutines(RoutineRegistrar& registrar) {
    registrar.AddRoutine("KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", 1, PossuiFilhos);
}

} // namespace hostdb
