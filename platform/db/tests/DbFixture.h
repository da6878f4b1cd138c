#pragma once
// A database named "Data_Base" with a small table of collection types.
//  - `DbFixture` runs a test on each engine (its name ends in the engine's), in the product's Oracle
//    SQL: the embedded engine in memory through the ORACLE driver, and the PostgreSQL test server
//    (KARVO_TEST_PG) through the POSTGRESQL driver, in a schema of the test's own.
//  - `SqliteDbFixture` is for the embedded engine's own mechanics: its SQLITE driver, SQL as written.
#include "db/Database.h"
#include "db/Query.h"
#include "db/tests/TestEngines.h"
#include <gtest/gtest.h>
#include <memory>

class DbFixtureBase : public ::testing::Test {
  protected:
    void TearDown() override {
        db.reset(); // before its schema goes
        schema.reset();
    }

    // Opens "Data_Base" through `driver` and fills the table with `create` and `inserts`.
    void OpenDataBase(const char* driver, const std::string& create,
                      const std::vector<std::string>& inserts) {
        db = std::make_unique<TDatabase>();
        db->SetDatabaseName("Data_Base");
        db->DriverName = driver;
        AddServerParams(db->Params);
        db->Open();
        Exec(create);
        for (const std::string& insert : inserts)
            Exec(insert);
    }

    // The connection settings of another database on the same engine ("SERVER NAME"), if any.
    void AddServerParams(TStrings& params) const {
        if (schema) params.Add("SERVER NAME=" + TestServer());
    }

    void Exec(const std::string& sql, const std::string& database = "Data_Base") {
        TQuery q;
        q.DatabaseName = database;
        q.SQL.SetText(sql);
        q.ExecSQL();
    }

    // One value of the table, read back through a fresh query.
    Variant Scalar(const std::string& sql) {
        TQuery q;
        q.DatabaseName = "data_base";
        q.SQL.SetText(sql);
        q.Open();
        return q.Fields()[0]->Value();
    }

    // The first column of every row, as texts joined by commas.
    std::string Column(const std::string& sql) {
        TQuery q;
        q.DatabaseName = "Data_Base";
        q.SQL.SetText(sql);
        q.Open();
        std::string out;
        for (q.First(); !q.Eof(); q.Next())
            out += (out.empty() ? "" : ",") + q.Fields()[0]->AsString();
        return out;
    }

    std::unique_ptr<TQuery> OpenEspecies() {
        auto q = std::make_unique<TQuery>();
        q->SetName("Q_Especie");
        q->DatabaseName = "Data_Base";
        q->SQL.SetText("SELECT * FROM ESPECIE ORDER BY ID");
        q->Open();
        return q;
    }

    std::unique_ptr<PgTestSchema> schema;
    std::unique_ptr<TDatabase> db;
};

class DbFixture : public DbFixtureBase, public ::testing::WithParamInterface<Engine> {
  protected:
    void SetUp() override {
        SKIP_UNLESS_AVAILABLE(GetParam());
        if (GetParam() == Engine::PostgreSql) schema = std::make_unique<PgTestSchema>();
        OpenDataBase(
            EngineDriver(GetParam()),
            "CREATE TABLE ESPECIE (ID NUMBER(9) PRIMARY KEY, DESCRICAO VARCHAR2(40), TIPO CHAR(2), "
            "MULTA NUMBER(15,2), CRIADO DATE, LOGO BLOB)",
            {"INSERT INTO ESPECIE VALUES (1, 'Boleto', 'CO', 2.5, TO_DATE('05/03/2024', 'DD/MM/YYYY'), "
             "NULL)",
             "INSERT INTO ESPECIE VALUES (2, 'Carteira', 'CA', NULL, NULL, NULL)",
             "INSERT INTO ESPECIE VALUES (3, 'Cartão', 'CT', 0, "
             "TO_DATE('31/12/2024 10:30', 'DD/MM/YYYY HH24:MI'), NULL)"});
    }
    bool OnServer() const { return GetParam() == Engine::PostgreSql; }
};

class SqliteDbFixture : public DbFixtureBase {
  protected:
    void SetUp() override {
        OpenDataBase("SQLITE",
                     "CREATE TABLE ESPECIE (ID INTEGER PRIMARY KEY, DESCRICAO VARCHAR2(40), TIPO CHAR(2), "
                     "MULTA NUMBER(15,2), CRIADO DATE, LOGO BLOB)",
                     {"INSERT INTO ESPECIE VALUES (1, 'Boleto', 'CO', 2.5, '2024-03-05 00:00:00', NULL)",
                      "INSERT INTO ESPECIE VALUES (2, 'Carteira', 'CA', NULL, NULL, NULL)",
                      "INSERT INTO ESPECIE VALUES (3, 'Cartão', 'CT', 0, '2024-12-31 10:30:00', NULL)"});
    }
};
