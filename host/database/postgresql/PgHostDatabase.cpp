/*
 * Builds the demonstration database on PostgreSQL inside a single transaction. CreateDemoDatabase
 * looks for existing product schemas, drops them if allowed, and hands over to CreateObjects,
 * which creates schemas, tables, routines, rows and rights in order of dependency. Tables and rows
 * start as Oracle SQL and pass through a dialect that must first know the host's names; the
 * routines are already PostgreSQL text. Any exception rolls everything back, the dropping of old
 * schemas included.
 */
#include "PgHostDatabase.h"

#include "PgHostSql.h"
#include "host/database/DemoDataSql.h"
#include "host/database/HostRoutineNames.h"
#include "host/database/HostRoutines.h"
#include "host/database/HostTablesSql.h"

#include "db/Params.h"
#include "db/engines/postgresql/PgConnection.h"
#include "db/engines/postgresql/PostgresTarget.h"
#include "db/oracle/OracleDialect.h"
#include "rtl/Exceptions.h"
#include "rtl/StrUtils.h"

namespace hostdb::pg {

namespace {

// The sequences of the product with the key each one hands out.
struct SequenceKey {
    const char* sequence;
    const char* table;
    const char* key;
};
constexpr SequenceKey Sequences[] = {
    {"KARVO_FIN.SQ_ESPECIE_COBRANCA", "KARVO_FIN.ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA"},
    {"KARVO_FIN.SQ_ESPECIE_COBRANCA_CT_CARTAO", "KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO",
     "ID_ESPECIE_COBRANCA_CT_CARTAO"},
    {"KARVO_FIN.SQ_ESPECIE_COBRANCA_LINHA", "KARVO_FIN.ESPECIE_COBRANCA_LINHA", "ID_ESPECIE_COBRANCA_LINHA"},
    {"KARVO_FIN.SQ_TITULO_RECEBER", "KARVO_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER"},
    {"KARVO_FIS.SQ_CONHECIMENTO_TRANSPORTE", "KARVO_FIS.CONHECIMENTO_TRANSPORTE", "SEQUENCIAL_CTRC"},
};

// These must match the schemas RoutineSchemasSql creates: one left out here would survive
// DropProductSchemas, and creating it again would fail.
constexpr const char* RoutineSchemas[] = {"KARVO__PKG_KARVO", "KARVO__PKG_ERRO",
                                          "KARVO_FIS__PKG_INCONSISTENCIA_CONTABIL",
                                          "KARVO_FIS__PKG_CONTA_CONTABIL"};

// One Oracle text can translate into several statements, which run in the order the dialect
// returns them.
void Run(PgConnection& connection, const oracle::OracleDialect& dialect, std::string_view oracleSql) {
    for (const std::string& statement : dialect.Translate(oracleSql))
        connection.ExecNative(statement);
}

// The schemas of tables and of routines, as the server names them.
std::vector<std::string> ProductSchemas() {
    // PostgreSQL folds unquoted names to lower case, and the catalog lookup in ProductSchemasExist
    // compares exact text, so KARVO__PKG_ERRO has to be sought as karvo__pkg_erro.
    std::vector<std::string> names;
    for (const char* schema : HostSchemas)
        names.push_back(LowerCase(schema));
    for (const char* schema : RoutineSchemas)
        names.push_back(LowerCase(schema));
    return names;
}

// True as soon as one of the schemas exists, so a partly present product also counts as existing.
bool ProductSchemasExist(PgConnection& connection) {
    std::string list;
    // Builds a quoted list such as 'a', 'b'; the names are constants of the program, not input.
    for (const std::string& schema : ProductSchemas())
        list += (list.empty() ? "'" : ", '") + schema + "'";
    TParams none;
    auto cursor =
        connection.Execute("SELECT COUNT(*) FROM PG_NAMESPACE WHERE NSPNAME IN (" + list + ")", none);
    return cursor->Next() && cursor->Value(0).AsInt64() > 0;
}

void DropProductSchemas(PgConnection& connection) {
    // CASCADE takes the tables, routines and other dependent objects along; IF EXISTS lets a
    // partial set be dropped.
    for (const std::string& schema : ProductSchemas())
        connection.ExecNative("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
}

void CreateObjects(PgConnection& connection, const HostDbSettings& settings) {
    oracle::OracleDialect dialect(oracle::PostgresTarget());
    // Must come before the first translation, so that the dialect knows the schemas and routines
    // named in the Oracle text.
    RegisterHostNames(dialect);
    for (const std::string& statement : oracle::PostgresSupportSql())
        connection.ExecNative(statement);
    // Supplies CRYPT and GEN_SALT for the role's password. The schema KARVO_ORA must exist by this
    // point.
    connection.ExecNative("CREATE EXTENSION IF NOT EXISTS pgcrypto SCHEMA KARVO_ORA");
    connection.ExecNative(CreateRoleSql);
    for (const char* schema : HostSchemas)
        connection.ExecNative(std::string("CREATE SCHEMA ") + schema);
    for (const std::string& statement : tables::HostTableStatements(dialect))
        connection.ExecNative(statement);
    // The order matters: the schemas come before the functions placed in them, and the session
    // routines before POSSUI_FILHOS, whose SQL body calls ORA_INTEGER and is checked on creation.
    // The tables these bodies read already exist.
    for (const char* routines :
         {RoutineSchemasSql, SessionRoutinesSql, ErrorMessageRoutineSql, AccountingCheckRoutinesSql,
          TaxAndAccountRoutinesSql, RoleRoutinesSql, SessionMailboxSql})
        connection.ExecNative(routines);

    // The demo rows; the collection-type trigger finds the check disarmed in this session.
    for (const char* const* block : demo::RowBlocks)
        Run(connection, dialect, *block);
    Run(connection, dialect, demo::DemoConfigurationSql);
    // Runs after the rows are in, so that each sequence continues past the keys they use: with a
    // highest key of 7, the next value is 8. An empty table gives NULL, and setval then leaves the
    // sequence as it was.
    for (const SequenceKey& s : Sequences)
        connection.ExecNative(std::string("SELECT pg_catalog.setval('") + s.sequence + "', (SELECT MAX(" +
                              s.key + ")::BIGINT FROM " + s.table + "))");

    // The password as a bound value, never statement text.
    if (!settings.rolePassword.empty()) {
        // The table was created by RoleRoutinesSql above. ORA_ENABLE_ROLE looks the row up by this
        // upper-case role name.
        TParams params;
        params.CreateParam(ftString, "PASSWORD").SetAsString(settings.rolePassword);
        connection.Execute("INSERT INTO KARVO.ORA_ROLE_PASSWORD (ROLE_NAME, PASSWORD_HASH) "
                           "VALUES ('KARVO_USER', CRYPT(:PASSWORD, GEN_SALT('bf')))",
                           params);
    }
    // GrantsSql loops over the tables, views and sequences present when it runs, so one created
    // later would get no rights from it.
    connection.ExecNative(GrantsSql);
    connection.ExecNative(SessionMailboxGrantsSql);
}

} // namespace

void RegisterHostNames(oracle::OracleDialect& dialect) {
    for (const char* schema : HostSchemas)
        dialect.AddSchema(schema);
    for (const char* routine : HostRoutineNames)
        dialect.AddRoutine(routine);
}

void CreateDemoDatabase(PgConnection& connection, const HostDbSettings& settings, bool overwrite) {
    // The commit or rollback below would otherwise end the caller's own transaction along with its
    // pending work.
    if (connection.InTransaction())
        throw EDatabaseError("O banco de dados de demonstração é criado fora de uma transação em andamento.");
    connection.StartTransaction();
    try {
        // Checked inside the transaction, before anything is changed, so a refusal has nothing to
        // undo.
        if (ProductSchemasExist(connection)) {
            if (!overwrite)
                throw EDatabaseError(
                    "O banco de dados já contém os esquemas do sistema. Escolha outro banco ou "
                    "peça para recriá-los.");
            DropProductSchemas(connection);
        }
        CreateObjects(connection, settings);
        connection.Commit();
    } catch (...) {
        // Schema changes are transactional in PostgreSQL, so this also brings back the schemas
        // dropped for an overwrite.
        connection.Rollback();
        throw;
    }
}

} // namespace hostdb::pg
