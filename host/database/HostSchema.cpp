/*
 * Creates the host's database objects inside one savepoint, so a failure part way leaves none of
 * them behind. The table statements come translated from the dialect, while the triggers are
 * written directly in SQLite's SQL.
 */
#include "HostSchema.h"

#include "HostRoutines.h"
#include "HostTablesSql.h"
#include "SqliteSupport.h"

#include "rtl/Exceptions.h"

namespace hostdb {

namespace {

// The online-accounting check on every write of a collection type.
constexpr const char* CollectionTypeTriggers = R"SQL(
CREATE TRIGGER "KARVO_FIN.TG_ESPECIE_COBRANCA_CTB_INS" BEFORE INSERT ON "KARVO_FIN.ESPECIE_COBRANCA"
BEGIN
  SELECT KARVO_FIS__PKG_INCONSISTENCIA_CONTABIL__VALIDA_ESPECIE_COBRANCA(NEW.ID_ESPECIE_COBRANCA, NEW.DESCRICAO);
END;
CREATE TRIGGER "KARVO_FIN.TG_ESPECIE_COBRANCA_CTB_UPD" BEFORE UPDATE ON "KARVO_FIN.ESPECIE_COBRANCA"
BEGIN
  SELECT KARVO_FIS__PKG_INCONSISTENCIA_CONTABIL__VALIDA_ESPECIE_COBRANCA(NEW.ID_ESPECIE_COBRANCA, NEW.DESCRICAO);
END;
)SQL";

} // namespace

void CreateSchema(sqlite3* db, const oracle::OracleDialect& dialect) {
    // Checked before the savepoint opens, so an unprepared dialect fails before anything is
    // written.
    for (const char* schema : HostSchemas)
        if (!dialect.IsSchema(schema))
            throw EDatabaseError(std::string("O esquema ") + schema +
                                 " não está registrado: instale as rotinas do host na conexão antes de criar "
                                 "os objetos.");
    WithinSavepoint(db, "HOSTDB_SCHEMA", [db, &dialect] {
        for (const std::string& statement : tables::HostTableStatements(dialect))
            ExecSql(db, statement.c_str());
        // Runs last because SQLite requires the table a trigger is attached to to exist already.
        ExecSql(db, CollectionTypeTriggers);
    });
}

} // namespace hostdb
