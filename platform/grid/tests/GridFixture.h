/*
 * Sets up the data and form that the grid tests share. SetUp opens a database, fills LINHA and
 * TIPO, then creates a form that owns a query and its data source. Derived fixtures call it first
 * and add controls with Place. Field reads the query's current record, so its answer changes as
 * the dataset moves.
 */
#pragma once
// A form with one query over an in-memory table, on the test module's application.
#include "VclFixture.h"
#include "db/Database.h"
#include "db/Query.h"

class GridFixture : public VclFixture {
  protected:
    void SetUp() override {
        VclFixture::SetUp();
        db = std::make_unique<TDatabase>();
        db->SetDatabaseName("Data_Base");
        db->DriverName = "SQLITE";
        db->Open();
        for (const char* sql : {
                 "CREATE TABLE LINHA (SEL NUMBER(1), CODIGO VARCHAR2(10), DESCRICAO VARCHAR2(40), "
                 "PARCELAS NUMBER(2), TIPO CHAR(2), INICIO DATE, ATIVO NUMBER(1))",
                 "INSERT INTO LINHA VALUES (0, '10', 'Ferramentas', 2, 'CO', NULL, 1)",
                 "INSERT INTO LINHA VALUES (0, '20', 'Tintas e vernizes', NULL, 'CA', NULL, 0)",
                 "INSERT INTO LINHA VALUES (0, '30', 'Elétrica', 12, 'CT', NULL, 1)",
                 "CREATE TABLE TIPO (CODIGO CHAR(2), DESCRICAO VARCHAR2(20))",
                 "INSERT INTO TIPO VALUES ('CA', 'Carteira')",
                 "INSERT INTO TIPO VALUES ('CO', 'Cobrança')",
                 "INSERT INTO TIPO VALUES ('CT', 'Cartão')",
             }) {
            // A fresh query per statement, finding the database by its name, which is why the
            // database is opened first.
            TQuery q;
            q.DatabaseName = "Data_Base";
            q.SQL.SetText(sql);
            q.ExecSQL();
        }
        form = NewForm<TForm>("F_Grid");
        query = new TQuery(form);
        query->DatabaseName = "Data_Base";
        // Edits and deletions stay in the query's cache, so posting does not write to the table.
        query->CachedUpdates = true;
        // The sort fixes record positions: 10, 20, 30 at indexes 0, 1, 2.
        query->SQL.SetText("SELECT * FROM LINHA ORDER BY CODIGO");
        source = new TDataSource(form);
        source->SetDataSet(query);
        query->Open();
    }
    void TearDown() override {
        // The application goes before the database, and the base class is torn down last.
        app.reset();
        db.reset();
        VclFixture::TearDown();
    }
    // The form is both owner and parent. The name is what the simulated user looks a control up
    // by.
    template <class T> T* Place(const std::string& name) {
        auto* c = new T(form);
        c->SetName(name);
        c->SetParent(form);
        return c;
    }
    std::string Field(const char* name) const { return query->FieldByName(name)->AsString(); }

    std::unique_ptr<TDatabase> db;
    TForm* form = nullptr;
    TQuery* query = nullptr;
    TDataSource* source = nullptr;
};
