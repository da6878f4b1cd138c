// Sequences: created and dropped in Oracle form, NEXTVAL through two- and three-part names, and
// no value handed out twice in the process, whatever the transactions do.
#include "SqliteFixture.h"
#include "rtl/Exceptions.h"
#include <cstdio>
#include <gtest/gtest.h>

namespace oracle::testing {
namespace {

void Exec(OracleDb& db, const char* sql) {
    ASSERT_EQ(sqlite3_exec(db.db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
}

TEST(Sequences, CreatedInOracleFormAndReadWithNextval) {
    OracleDb db;
    EXPECT_EQ(db.dialect.Translate(
                  "CREATE SEQUENCE karvo_fin.sq_especie_cobranca START WITH 10 INCREMENT BY 5 NOCACHE"),
              (std::vector<std::string>{"INSERT INTO KARVO_SEQUENCE (NAME, NEXT_VALUE, INCREMENT_BY) VALUES "
                                        "('KARVO_FIN.SQ_ESPECIE_COBRANCA', 10, 5)"}));
    db.Run("CREATE SEQUENCE karvo_fin.sq_especie_cobranca START WITH 10 INCREMENT BY 5 NOCACHE");
    db.Run("CREATE SEQUENCE KARVO_FIN.SQ_ESPECIE_COBRANCA_CT_CARTAO");
    db.Run("CREATE SEQUENCE sq_local INCREMENT BY -1");
    EXPECT_EQ(db.Value("SELECT karvo_fin.sq_especie_cobranca.NEXTVAL SEQUENCIAL FROM DUAL"), "10");
    EXPECT_EQ(db.Value("SELECT KARVO_FIN.SQ_ESPECIE_COBRANCA.NEXTVAL SEQUENCIAL FROM DUAL"), "15");
    EXPECT_EQ(db.Value("SELECT KARVO_FIN.SQ_ESPECIE_COBRANCA_CT_CARTAO.NEXTVAL SEQUENCIAL FROM DUAL"), "1");
    EXPECT_EQ(db.Value("SELECT sq_local.nextval FROM DUAL"), "-1");
    EXPECT_EQ(db.Value("SELECT sq_local.nextval FROM DUAL"), "-2");

    db.Run("DROP SEQUENCE sq_local");
    try {
        db.Value("SELECT sq_local.nextval FROM DUAL");
        ADD_FAILURE() << "dropped sequence answered";
    } catch (const EDBEngineError& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-02289: sequence does not exist"), std::string::npos)
            << e.what();
    }
}

TEST(Sequences, RolledBackValuesAreNeverHandedOutAgain) {
    OracleDb db;
    db.Run("CREATE SEQUENCE KARVO_FIN.SQ_ESPECIE_COBRANCA_LINHA");
    Exec(db, "BEGIN");
    EXPECT_EQ(db.Value("SELECT karvo_fin.sq_especie_cobranca_linha.NEXTVAL FROM DUAL"), "1");
    EXPECT_EQ(db.Value("SELECT karvo_fin.sq_especie_cobranca_linha.NEXTVAL FROM DUAL"), "2");
    Exec(db, "ROLLBACK");
    EXPECT_EQ(db.Value("SELECT karvo_fin.sq_especie_cobranca_linha.NEXTVAL FROM DUAL"), "3");
    EXPECT_EQ(
        db.Value("SELECT NEXT_VALUE FROM KARVO_SEQUENCE WHERE NAME = 'KARVO_FIN.SQ_ESPECIE_COBRANCA_LINHA'"),
        "4");
}

TEST(Sequences, ConnectionsToOneFileShareTheValuesHandedOut) {
    const std::string file = ::testing::TempDir() + "oracle_sequence_test.db";
    std::remove(file.c_str());
    {
        OracleDb first(file), second(file);
        first.Run("CREATE SEQUENCE KARVO.SQ_TESTE");
        Exec(first, "BEGIN");
        EXPECT_EQ(first.Value("SELECT KARVO.SQ_TESTE.NEXTVAL FROM DUAL"), "1");
        Exec(first, "ROLLBACK");
        EXPECT_EQ(second.Value("SELECT KARVO.SQ_TESTE.NEXTVAL FROM DUAL"), "2");
        EXPECT_EQ(first.Value("SELECT KARVO.SQ_TESTE.NEXTVAL FROM DUAL"), "3");
    }
    std::remove(file.c_str());
}

TEST(Sequences, EachDatabaseInMemoryStartsAfresh) {
    for (int round = 0; round < 2; ++round) {
        OracleDb a, b;
        a.Run("CREATE SEQUENCE SQ_X");
        b.Run("CREATE SEQUENCE SQ_X");
        EXPECT_EQ(a.Value("SELECT SQ_X.NEXTVAL FROM DUAL"), "1");
        EXPECT_EQ(b.Value("SELECT SQ_X.NEXTVAL FROM DUAL"), "1");
    }
}

TEST(Sequences, NextvalWorksInsideInsertAndUnknownNamesFail) {
    OracleDb db;
    db.Run("CREATE TABLE KARVO_FIN.LINHA (ID NUMBER(10), NOME VARCHAR2(10))");
    db.Run("CREATE SEQUENCE KARVO_FIN.SQ_LINHA START WITH 7");
    db.Run("INSERT INTO KARVO_FIN.LINHA (ID, NOME) SELECT KARVO_FIN.SQ_LINHA.NEXTVAL, 'a' FROM DUAL");
    db.Run("INSERT INTO KARVO_FIN.LINHA (ID, NOME) VALUES (KARVO_FIN.SQ_LINHA.NEXTVAL, 'b')");
    EXPECT_EQ(db.Run("SELECT ID, NOME FROM KARVO_FIN.LINHA ORDER BY ID"),
              (std::vector<Row>{{"7", "a"}, {"8", "b"}}));
    EXPECT_THROW(db.Value("SELECT KARVO_FIN.SQ_NAO_EXISTE.NEXTVAL FROM DUAL"), EDBEngineError);
    EXPECT_THROW(db.dialect.Translate("CREATE SEQUENCE SQ_Y CYCLE"), EDatabaseError);
}

} // namespace
} // namespace oracle::testing
