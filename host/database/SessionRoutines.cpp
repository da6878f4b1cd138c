// Session context of KARVO.PKG_KARVO: current company, user, screen and the user's rights on that
// screen; and the NLS settings of KARVO.SET_NLS_PARAMETERS.
#include "RoutineRegistrar.h"
#include "SqliteSupport.h"

#include "rtl/StrUtils.h"
#include <sqlite3.h>

namespace hostdb {

namespace {

// Keeps the company in the session object, where GetEmpresa reads it back; no table is touched.
void SetEmpresa(sqlite3_context* context, sqlite3_value** args, HostSession& session) {
    session.empresa = IntegerArgument(args[0]);
    // A setter has no value to give, so the SQL expression that calls it gets NULL.
    sqlite3_result_null(context);
}

void GetEmpresa(sqlite3_context* context, sqlite3_value**, HostSession& session) {
    ResultInteger(context, session.empresa);
}

// Brings a text argument to the form the session and the lookups use: " ana " becomes "ANA". NULL
// and blank text both come back as nullopt, so calling SetUsuario or SetTela with a blank unsets
// the user or screen.
std::optional<std::string> UpperText(sqlite3_value* value) {
    auto text = TextArgument(value);
    if (text) *text = AnsiUpperCase(Trim(*text));
    // Tested after trimming, so that text made of blanks alone counts as NULL too, like an empty
    // string in Oracle.
    if (text && text->empty()) return std::nullopt;
    return text;
}

void SetUsuario(sqlite3_context* context, sqlite3_value** args, HostSession& session) {
    session.usuario = UpperText(args[0]);
    sqlite3_result_null(context);
}

void SetTela(sqlite3_context* context, sqlite3_value** args, HostSession& session) {
    session.tela = UpperText(args[0]);
    sqlite3_result_null(context);
}

// The flag of KARVO.PERMISSAO_TELA for the session's user and screen; NULL when either is unset or
// the table has no row for them.
void ReadRight(sqlite3_context* context, const HostSession& session, const char* column) {
    if (!session.usuario || !session.tela) {
        sqlite3_result_null(context);
        return;
    }
    // SQL cannot bind a column name, so it is joined into the text; the three getters below pass
    // fixed literals. User and screen are bound values. The quoted table name is one identifier
    // with a dot in it, not a schema and a table.
    Statement query(sqlite3_context_db_handle(context),
                    std::string("SELECT ") + column +
                        " FROM \"KARVO.PERMISSAO_TELA\" WHERE USUARIO = ?1 "
                        "AND TELA = ?2");
    query.Bind(1, *session.usuario);
    query.Bind(2, *session.tela);
    // sqlite3_result_value copies the column's value, which must outlive the statement finalised
    // on return.
    if (query.Step())
        sqlite3_result_value(context, sqlite3_column_value(query.Handle(), 0));
    else
        sqlite3_result_null(context);
}

void GetNoInsert(sqlite3_context* context, sqlite3_value**, HostSession& session) {
    ReadRight(context, session, "NO_INSERT");
}
void GetNoUpdate(sqlite3_context* context, sqlite3_value**, HostSession& session) {
    ReadRight(context, session, "NO_UPDATE");
}
void GetNoDelete(sqlite3_context* context, sqlite3_value**, HostSession& session) {
    ReadRight(context, session, "NO_DELETE");
}

// Replaces the whole map, so repeated calls end with the same five entries. The keys are upper
// case because GetNlsParameter upper-cases the name it looks up.
void SetNlsParameters(sqlite3_context* context, sqlite3_value**, HostSession& session) {
    session.nls = {{"NLS_LANGUAGE", "BRAZILIAN PORTUGUESE"},
                   {"NLS_TERRITORY", "BRAZIL"},
                   {"NLS_DATE_FORMAT", "DD/MM/YYYY"},
                   {"NLS_NUMERIC_CHARACTERS", ",."},
                   {"NLS_SORT", "BINARY"}};
    sqlite3_result_null(context);
}

void GetNlsParameter(sqlite3_context* context, sqlite3_value** args, HostSession& session) {
    const auto name = UpperText(args[0]);
    // A NULL or blank name and an unknown one both give end(), so one test answers NULL for both;
    // "nls_sort" finds "BINARY".
    const auto found = name ? session.nls.find(*name) : session.nls.end();
    if (found == session.nls.end())
        sqlite3_result_null(context);
    else
        ResultText(context, found->second);
}

} // namespace

// The number beside each name is its argument count. Handlers that read args[0] do so without
// checking, so they must be registered with 1.
void RegisterSessionRoutines(RoutineRegistrar& registrar) {
    registrar.AddRoutine("KARVO.PKG_KARVO.SET_EMPRESA", 1, SetEmpresa);
    registrar.AddRoutine("KARVO.PKG_KARVO.GET_EMPRESA", 0, GetEmpresa);
    registrar.AddRoutine("KARVO.PKG_KARVO.SET_USUARIO", 1, SetUsuario);
    registrar.AddRoutine("KARVO.PKG_KARVO.SET_TELA", 1, SetTela);
    registrar.AddRoutine("KARVO.PKG_KARVO.GET_NO_INSERT", 0, GetNoInsert);
    registrar.AddRoutine("KARVO.PKG_KARVO.GET_NO_UPDATE", 0, GetNoUpdate);
    registrar.AddRoutine("KARVO.PKG_KARVO.GET_NO_DELETE", 0, GetNoDelete);
    registrar.AddRoutine("KARVO.SET_NLS_PARAMETERS", 0, SetNlsParameters);
    registrar.AddRoutine("KARVO.GET_NLS_PARAMETER", 1, GetNlsParameter);
}

} // namespace hostdb
