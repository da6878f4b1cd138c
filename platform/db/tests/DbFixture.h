#pragma once
// An in-memory database named "Data_Base" with a small table of collection types.
#include "db/Database.h"
#include "db/Query.h"
#include <gtest/gtest.h>
#include <memory>

class DbFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        db = std::make_unique<TDatabase>();
        db->SetDatabaseName("Data_Base");
        db->DriverName = "SQLITE";
        db->Open();
        Exec("CREATE TABLE ESPECIE (ID INTEGER PRIMARY KEY, DESCRICAO VARCHAR2(40), TIPO CHAR(2), "
             "MULTA NUMBER(15,2), CRIADO DATE, LOGO BLOB)");
        Exec("INSERT INTO ESPECIE VALUES (1, 'Boleto', 'CO', 2.5, '2024-03-05 00:00:00', NULL)");
        Exec("INSERT INTO ESPECIE VALUES (2, 'Carteira', 'CA', NULL, NULL, NULL)");
        Exec("INSERT INTO ESPECIE VALUES (3, 'Cartão', 'CT', 0, '2024-12-31 10:30:00', NULL)");
    }

    void Exec(const std::string& sql) {
        TQuery q;
        q.DatabaseName = "Data_Base";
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

    std::unique_ptr<TQuery> OpenEspecies() {
        auto q = std::make_unique<TQuery>();
        q->SetName("Q_Especie");
        q->DatabaseName = "Data_Base";
        q->SQL.SetText("SELECT * FROM ESPECIE ORDER BY ID");
        q->Open();
        return q;
    }

    std::unique_ptr<TDatabase> db;
};
