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

// Sequences of the convention's table (created first by the dialect's own statement). They start
// at 1; LoadDemoData moves them past its keys.
constexpr const char* Sequences = R"SQL(
INSERT INTO KARVO_SEQUENCE (NAME, NEXT_VALUE, INCREMENT_BY) VALUES
  ('KARVO_FIN.SQ_ESPECIE_COBRANCA', 1, 1),
  ('KARVO_FIN.SQ_ESPECIE_COBRANCA_CT_CARTAO', 1, 1),
  ('KARVO_FIN.SQ_ESPECIE_COBRANCA_LINHA', 1, 1),
  ('KARVO_FIN.SQ_TITULO_RECEBER', 1, 1),
  ('KARVO_FIS.SQ_CONHECIMENTO_TRANSPORTE', 1, 1);
)SQL";

} // namespace

void CreateSchema(sqlite3* db, const oracle::OracleDialect& dialect) {
    for (const char* schema : HostSchemas)
        if (!dialect.IsSchema(schema))
            throw EDatabaseError(std::string("O esquema ") + schema +
                                 " não está registrado: instale as rotinas do host na conexão antes de criar "
                                 "os objetos.");
    WithinSavepoint(db, "HOSTDB_SCHEMA", [db] {
        for (const char* tables : {tables::KarvoTablesSql, tables::SupportTablesSql, tables::FiscalTablesSql,
                                   tables::FinanceTablesSql})
            ExecSql(db, tables);
        ExecSql(db, CollectionTypeTriggers);
        oracle::AddSqlitePrecisionChecks(db);
        ExecSql(db, oracle::SqliteSequenceTableSql());
        ExecSql(db, Sequences);
        ExecSql(db, tables::ReferenceDataSql);
    });
}

} // namespace hostdb
