// The schema objects, the demo rows' invariants, and the demo database file.
#include "HostDbFixture.h"

#include "host/database/DemoDatabase.h"
#include "host/database/HostRoutines.h"
#include "host/database/HostSchema.h"
#include "rtl/Exceptions.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sqlite3.h>
#include <unistd.h>

namespace hostdb::testing {
namespace {

// Recomputes both modulo-11 check digits and compares them with the last two characters. The first
// covers 12 digits with weights starting at 5; the second covers 13 digits, the first check digit
// included, with weights starting at 6. The length test comes first because d[13] is read later.
// It also turns away an empty string. Only the length is tested, so callers pass digits without
// punctuation.
bool ValidCnpj(const std::string& d) {
    if (d.size() != 14) return false;
    auto digit = [&](int weightsStart, int count) {
        int sum = 0, weight = weightsStart;
        for (int i = 0; i < count; ++i) {
            sum += (d[i] - '0') * weight;
            // Weights fall to 2 and then restart at 9, so the first pass uses 5 4 3 2 9 8 7 6 5 4
            // 3 2.
            weight = weight == 2 ? 9 : weight - 1;
        }
        const int r = sum % 11;
        // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become
        // 0. A sum of 169 leaves 4 and gives the digit 7.
        return r < 2 ? 0 : 11 - r;
    };
    return digit(5, 12) == d[12] - '0' && digit(6, 13) == d[13] - '0';
}

// SQLite keeps a column's declared type as the text written in the schema, so the test compares
// that text exactly, precision and length included.
TEST(Schema, DeclaresTheServerTypesTheDataLayerReads) {
    HostDb db(HostDb::Content::Schema);
    const std::pair<const char*, const char*> columns[] = {
        {"KARVO_FIN.ESPECIE_COBRANCA.ID_ESPECIE_COBRANCA", "NUMBER(10)"},
        {"KARVO_FIN.ESPECIE_COBRANCA.PERCENTUAL_MORA_DIARIA", "NUMBER(7,4)"},
        {"KARVO_FIN.ESPECIE_COBRANCA.MEIO_PAGAMENTO_SEFAZ", "VARCHAR2(2)"},
        {"KARVO_FIS.EMPRESA.LOGOTIPO", "BLOB"},
        {"KARVO.AUTO_TEXTO.TEXTO", "CLOB"},
        {"KARVO_FIS.CONHECIMENTO_TRANSPORTE.DATA_EMISSAO", "DATE"},
        {"KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO.DESCRICAO_ERRO", "VARCHAR2(4000)"},
        {"KARVO_FIN.V_MEIO_PAGAMENTO_NFE.CODIGO", "VARCHAR2(2)"},
    };
    for (const auto& [qualified, type] : columns) {
        const std::string name(qualified);
        // The table name itself contains a dot, so the split is at the last one:
        // "KARVO.AUTO_TEXTO.TEXTO" gives table "KARVO.AUTO_TEXTO" and column "TEXTO".
        const auto dot = name.rfind('.');
        const char* declared = nullptr;
        // The return code is not examined: a name this call cannot describe leaves declared null,
        // which leads to the fallback below.
        sqlite3_table_column_metadata(db.Db(), nullptr, name.substr(0, dot).c_str(),
                                      name.substr(dot + 1).c_str(), &declared, nullptr, nullptr, nullptr,
                                      nullptr);
        // Views carry no metadata of their own: read the declared type of the view's column.
        if (!declared) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(
                db.Db(), ("SELECT " + name.substr(dot + 1) + " FROM \"" + name.substr(0, dot) + "\"").c_str(),
                -1, &stmt, nullptr);
            // The statement only has to be prepared, not stepped, for its column type to be read.
            // If preparing failed, stmt is still null and the comparison fails on an empty string
            // instead of dereferencing null.
            declared = stmt ? sqlite3_column_decltype(stmt, 0) : nullptr;
            // The type text belongs to the statement and is gone after sqlite3_finalize, so it is
            // copied first. The loop then continues, because declared must not be read again.
            const std::string copy = declared ? declared : "";
            sqlite3_finalize(stmt);
            EXPECT_EQ(copy, type) << qualified;
            continue;
        }
        EXPECT_STREQ(declared, type) << qualified;
    }
}

TEST(Schema, KeepsOneConfigurationRowAndStartsTheSequences) {
    HostDb db(HostDb::Content::Schema);
    // Joining the count and the flag checks both in one cell: "1/0" means one row, with the flag
    // at 0.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) || '/' || PLANO_CONTAS_UNIFICADO FROM \"KARVO.CONFIG_KARVO\""),
              "1/0");
    // ErrorOf gives an empty string when a statement succeeds, so any text here means the second
    // row was refused. The wording is left open.
    EXPECT_NE(db.ErrorOf("INSERT INTO \"KARVO.CONFIG_KARVO\" (ID_CONFIG) VALUES (2)"), "");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KARVO_SEQUENCE WHERE NAME IN ('KARVO_FIN.SQ_ESPECIE_COBRANCA', "
                        "'KARVO_FIN.SQ_ESPECIE_COBRANCA_CT_CARTAO', 'KARVO_FIN.SQ_ESPECIE_COBRANCA_LINHA')"),
              "3");
    EXPECT_EQ(
        db.Select("SELECT CODIGO FROM \"KARVO_FIN.V_MEIO_PAGAMENTO_NFE\" WHERE CODIGO IN ('01', '15', '99', "
                  "'14') ORDER BY CODIGO"),
        (Rows{{"01"}, {"15"}, {"99"}})); // 14 is withdrawn from the list
}

// The first update uses Oracle-style names and goes through OracleErrorOf; the next two use quoted
// SQLite names and go through ErrorOf. Both routes must give the same Oracle message.
TEST(Schema, RefusesNumbersBeyondTheDeclaredPrecisionOnEveryConnection) {
    HostDb db;
    const std::string oracleMessage =
        "ORA-01438: value larger than specified precision allowed for this column";
    // NUMERO_CTRC is NUMBER(8): 4294968297 would read back as another bill's number in 32 bits.
    EXPECT_EQ(db.OracleErrorOf("UPDATE KARVO_FIS.CONHECIMENTO_TRANSPORTE SET NUMERO_CTRC = 4294968297 "
                               "WHERE SEQUENCIAL_CTRC = 1"),
              oracleMessage);
    // This and the next update bracket the limit: 1000 needs a fourth integer digit and is
    // refused, while 999.99 still fits.
    EXPECT_EQ(db.ErrorOf("UPDATE \"KARVO.CONFIG_KARVO\" SET PERCENTUAL_MULTA_PADRAO = 1000"), oracleMessage);
    EXPECT_EQ(db.ErrorOf("UPDATE \"KARVO.CONFIG_KARVO\" SET PERCENTUAL_MULTA_PADRAO = 999.99"), "");
    // The row still holds its demo number, so the refused update changed nothing. 4294968297 is
    // 4294967296 + 1001, which is why its low 32 bits alone would read 1001.
    EXPECT_EQ(
        db.Scalar("SELECT NUMERO_CTRC FROM \"KARVO_FIS.CONHECIMENTO_TRANSPORTE\" WHERE SEQUENCIAL_CTRC = 1"),
        "1001");
}

// Opens a bare connection instead of using the fixture, since the point is to call CreateSchema
// with no host routine registered. The exception is caught by hand so that its message can be
// checked as well as its type.
TEST(Schema, NeedsTheHostRoutinesRegisteredFirst) {
    sqlite3* raw = nullptr;
    sqlite3_open(":memory:", &raw);
    oracle::OracleDialect dialect(oracle::SqliteTarget());
    try {
        CreateSchema(raw, dialect);
        ADD_FAILURE() << "schema created without the host routines";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("instale as rotinas do host"), std::string::npos);
    }
    sqlite3_close(raw);
}

TEST(DemoData, HoldsConsistentCompaniesAccountsAndLookups) {
    HostDb db;
    // Head offices with accounts (1 and 4), without (5); branches listed under their head office.
    EXPECT_EQ(
        db.Select("SELECT E.CODIGO_EMPRESA FROM \"KARVO_FIS.EMPRESA\" E WHERE E.CODIGO_EMPRESA NOT IN "
                  "(SELECT CODIGO_EMPRESA_FILIAL FROM \"KARVO_FIS.FILIAL\" WHERE CODIGO_EMPRESA <> "
                  "CODIGO_EMPRESA_FILIAL) AND EXISTS (SELECT 1 FROM \"KARVO_FIS.CONTA_CONTABIL\" CC WHERE "
                  "CC.CODIGO_EMPRESA = E.CODIGO_EMPRESA) ORDER BY 1"),
        (Rows{{"1"}, {"4"}}));
    // Every account below a root has its parent classification in the same company.
    std::set<std::pair<std::string, std::string>> accounts;
    // The set is keyed by company and classification together, so a parent found only in another
    // company does not count.
    const Rows chart = db.Select("SELECT CODIGO_EMPRESA, CLASSIFICACAO FROM \"KARVO_FIS.CONTA_CONTABIL\"");
    for (const Row& row : chart)
        accounts.insert({*row[0], *row[1]});
    for (const auto& [company, classification] : accounts) {
        // "2.1.01" looks for "2.1", and a classification without a dot is a root and is skipped.
        // Checking the direct parent is enough, because that parent is in the set too and gets its
        // own check.
        const auto dot = classification.rfind('.');
        if (dot != std::string::npos) {
            EXPECT_TRUE(accounts.contains({company, classification.substr(0, dot)})) << classification;
        }
    }
    // A null CNPJ becomes an empty string, which fails the length test, and the failure message
    // then prints NULL.
    for (const Row& row :
         db.Select("SELECT CNPJ FROM \"KARVO_FIN.CREDENCIADORA_CARTAO\" UNION ALL SELECT CNPJ "
                   "FROM \"KARVO_FIS.EMPRESA\""))
        EXPECT_TRUE(ValidCnpj(row.at(0).value_or(""))) << row.at(0).value_or("NULL");
    // On a BLOB, SUBSTR counts bytes, so 8 bytes give the 16 hexadecimal characters compared here.
    EXPECT_EQ(
        db.Scalar("SELECT HEX(SUBSTR(LOGOTIPO, 1, 8)) FROM \"KARVO_FIS.EMPRESA\" WHERE CODIGO_EMPRESA = 1"),
        "89504E470D0A1A0A");
    EXPECT_EQ(db.Select("SELECT DISTINCT TIPO FROM \"KARVO_FIN.ESPECIE_COBRANCA\" ORDER BY TIPO"),
              (Rows{{"AV"}, {"CA"}, {"CH"}, {"CO"}, {"CT"}}));
    EXPECT_EQ(db.Select("SELECT ID_PROCESSO_NOTIFICACAO, COUNT(*) FROM \"KARVO.AUTO_TEXTO\" GROUP BY 1"),
              (Rows{{"1", "3"}, {"2", "2"}}));
}

// Uses the row with key 9, where each lookup must count 0. A null key and a key without a match
// both count 0, so the test accepts either.
TEST(DemoData, HasACollectionTypeWhoseLookupsAreAllMissing) {
    HostDb db;
    // Each text is the body of a correlated subquery. The alias E is supplied by the outer SELECT
    // in the loop, so none of them runs by itself.
    const std::string lookups[] = {
        "SELECT COUNT(*) FROM \"KARVO_FIN.BANCO\" B WHERE B.CODIGO_BANCO = E.CODIGO_BANCO",
        "SELECT COUNT(*) FROM \"KARVO_FIN.CARTEIRA\" J WHERE J.CODIGO_CARTEIRA = E.CODIGO_CARTEIRA",
        "SELECT COUNT(*) FROM \"KARVO_FIN.INSTRUCAO_COBRANCA\" I WHERE I.CODIGO_INSTRUCAO_COBRANCA = "
        "E.CODIGO_INSTRUCAO_COBRANCA",
        "SELECT COUNT(*) FROM \"KARVO_FIN.ESPECIE_TITULO\" T WHERE T.SEQUENCIAL_ESPECIE_TITULO = "
        "E.SEQUENCIAL_ESPECIE_TITULO",
        "SELECT COUNT(*) FROM \"KARVO_GER.EMPENHO\" M WHERE M.CODIGO_EMPENHO = E.CODIGO_EMPENHO",
        "SELECT COUNT(*) FROM \"KARVO_MAT.INTEGRACAO_API\" A WHERE A.ID_INTEGRACAO_API = E.ID_INTEGRACAO_API",
        "SELECT COUNT(*) FROM \"KARVO.AUTO_TEXTO\" A WHERE A.ID_AUTO_TEXTO = E.ID_AUTO_TEXTO_INTEGRACAO",
        "SELECT COUNT(*) FROM \"KARVO_FIN.CREDENCIADORA_CARTAO\" C WHERE C.ID_CREDENCIADORA_CARTAO = "
        "E.TIPO_INTEGRACAO_API",
        "SELECT COUNT(*) FROM \"KARVO_FIS.CONTA_CONTABIL\" C WHERE C.CODIGO_CONTA_CONTABIL = "
        "E.CONTA_CONTABIL_TITULO_CARTAO",
        "SELECT COUNT(*) FROM \"KARVO_FIS.HISTORICO\" H WHERE H.ID_HISTORICO = E.HISTORICO_CONTABIL_CARTAO",
    };
    for (const std::string& lookup : lookups) {
        // Expecting "0" also proves that row 9 exists, since without it the outer SELECT would
        // return no row at all.
        EXPECT_EQ(db.Scalar("SELECT (" + lookup +
                            ") FROM \"KARVO_FIN.ESPECIE_COBRANCA\" E WHERE "
                            "ID_ESPECIE_COBRANCA = 9"),
                  "0")
            << lookup;
    }
}

TEST(DemoData, MovesEverySequencePastItsKeys) {
    HostDb db;
    const std::pair<const char*, const char*> sequences[] = {
        {"KARVO_FIN.SQ_ESPECIE_COBRANCA",
         "SELECT MAX(ID_ESPECIE_COBRANCA) FROM \"KARVO_FIN.ESPECIE_COBRANCA\""},
        {"KARVO_FIN.SQ_ESPECIE_COBRANCA_CT_CARTAO",
         "SELECT MAX(ID_ESPECIE_COBRANCA_CT_CARTAO) FROM \"KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO\""},
        {"KARVO_FIN.SQ_ESPECIE_COBRANCA_LINHA",
         "SELECT MAX(ID_ESPECIE_COBRANCA_LINHA) FROM \"KARVO_FIN.ESPECIE_COBRANCA_LINHA\""},
    };
    for (const auto& [name, maxKey] : sequences) {
        // The values are compared as integers because as text "9" would sort after "10".
        const int next = std::stoi(
            *db.Scalar("SELECT NEXT_VALUE FROM KARVO_SEQUENCE WHERE NAME = :n", {{"n", std::string(name)}}));
        // Strictly greater is required: a next value equal to the largest key would collide with
        // an existing row. Each table needs at least one row, as MAX over an empty table is null
        // and the cell is dereferenced.
        EXPECT_GT(next, std::stoi(*db.Scalar(maxKey))) << name;
    }
}

// Gives the file tests a path that carries the process id, so test processes running side by side
// do not share a file. Tests within one process reuse the path, hence the removal on both sides of
// each test.
class DemoDatabaseFile : public ::testing::Test {
  protected:
    const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "_hostdb_demo_file_test.db";
    // Clears what an interrupted run with the same process id may have left. Removing a file that
    // does not exist is not an error.
    void SetUp() override { std::filesystem::remove(path); }
    void TearDown() override { std::filesystem::remove(path); }
    // Opens a connection of its own for each count, so it reads what is in the file and keeps no
    // HostDb alive while the test replaces or removes it.
    Cell Count(const std::string& table) {
        HostDb db(HostDb::Content::RoutinesOnly, {}, path);
        return db.Scalar("SELECT COUNT(*) FROM \"" + table + "\"");
    }
};

// The deleted row serves as a marker: 11 rows drop to 10, a refused creation must leave 10, and a
// requested replacement must bring back 11.
TEST_F(DemoDatabaseFile, IsCreatedOnceAndReplacedOnlyWhenAsked) {
    CreateDemoDatabase(path, {}, false);
    EXPECT_EQ(Count("KARVO_FIS.CONHECIMENTO_TRANSPORTE"), "11");
    {
        // The inner scope ends this connection before the file is offered to CreateDemoDatabase
        // again.
        HostDb db(HostDb::Content::RoutinesOnly, {}, path);
        db.Exec("DELETE FROM \"KARVO_FIS.CONHECIMENTO_TRANSPORTE\" WHERE SEQUENCIAL_CTRC = 11");
    }
    try {
        CreateDemoDatabase(path, {}, false);
        ADD_FAILURE() << "an existing file was replaced";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("já existe"), std::string::npos) << e.what();
    }
    // A count of 11 here would mean the file had been rebuilt in spite of the exception.
    EXPECT_EQ(Count("KARVO_FIS.CONHECIMENTO_TRANSPORTE"), "10");

    CreateDemoDatabase(path, {}, true);
    EXPECT_EQ(Count("KARVO_FIS.CONHECIMENTO_TRANSPORTE"), "11");
}

// The folder is never created, so the database cannot be opened there. The path differs from the
// fixture's, so TearDown would not remove a file left at it.
TEST_F(DemoDatabaseFile, LeavesNoFileBehindWhenItCannotBeBuilt) {
    const std::string inMissingFolder =
        ::testing::TempDir() + std::to_string(::getpid()) + "_hostdb_no_such_folder/demo.db";
    EXPECT_THROW(CreateDemoDatabase(inMissingFolder, {}, false), EDatabaseError);
    EXPECT_FALSE(std::filesystem::exists(inMissingFolder));
}

} // namespace
} // namespace hostdb::testing
