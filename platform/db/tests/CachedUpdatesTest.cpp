#include "DbFixture.h"
#include "db/UpdateSQL.h"
#include "rtl/Exceptions.h"

namespace {
// A query with cached updates and an update object, as the product's editable screens use.
struct CachedQuery {
    explicit CachedQuery(const std::string& table = "ESPECIE") {
        q.SetName("Q_Especie");
        q.DatabaseName = "Data_Base";
        q.CachedUpdates = true;
        q.SQL.SetText("SELECT * FROM " + table + " ORDER BY ID");
        upd.ModifySQL.SetText(
            "update ESPECIE set ID = :ID, DESCRICAO = :DESCRICAO, MULTA = IFNULL(:MULTA, 0) "
            "where ID = :OLD_ID");
        upd.InsertSQL.SetText("insert into ESPECIE (ID, DESCRICAO, TIPO) values (:ID, :DESCRICAO, :TIPO)");
        upd.DeleteSQL.SetText("delete from ESPECIE where ID = :OLD_ID");
        q.SetUpdateObject(&upd);
        q.Open();
    }
    TQuery q;
    TUpdateSQL upd;
};
} // namespace

TEST_F(DbFixture, CachedChangesApplyThroughTheUpdateObjectWithOldValues) {
    CachedQuery c;
    TQuery& q = c.q;
    q.Locate("ID", 2);
    q.Edit();
    q.FieldByName("ID")->SetAsInteger(20); // the key itself changes: OLD_ID finds the row
    q.FieldByName("DESCRICAO")->SetAsString("Carteira Loja");
    q.Post();
    q.Append();
    q.FieldByName("ID")->SetAsInteger(4);
    q.FieldByName("DESCRICAO")->SetAsString("À Vista");
    q.FieldByName("TIPO")->SetAsString("AV");
    q.Post();
    q.Locate("ID", 1);
    q.Delete();
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ESPECIE").AsInteger(), 3); // nothing written yet

    db->StartTransaction();
    q.ApplyUpdates();
    db->Commit();
    q.CommitUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(
        Scalar("SELECT group_concat(ID || ':' || DESCRICAO, ',') FROM (SELECT * FROM ESPECIE ORDER BY ID)")
            .AsString(),
        "3:Cartão,4:À Vista,20:Carteira Loja");
    EXPECT_EQ(Scalar("SELECT MULTA FROM ESPECIE WHERE ID = 20").AsFloat(), 0); // IFNULL in the statement
    // After the commit the cache is the read state: old values are the new ones.
    q.Locate("ID", 20);
    EXPECT_EQ(q.FieldByName("ID")->OldValue().AsInteger(), 20);
}

TEST_F(DbFixture, CancelUpdatesPutsEveryRecordBackAsRead) {
    CachedQuery c;
    TQuery& q = c.q;
    q.First();
    q.Edit();
    q.FieldByName("DESCRICAO")->SetAsString("Mudou");
    q.Post();
    q.Last();
    q.Delete();
    q.Append();
    q.FieldByName("ID")->SetAsInteger(7);
    q.Post();
    EXPECT_EQ(q.RecordCount(), 3);
    q.CancelUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    std::vector<std::string> rows;
    for (q.First(); !q.Eof(); q.Next())
        rows.push_back(q.FieldByName("DESCRICAO")->AsString());
    EXPECT_EQ(rows, (std::vector<std::string>{"Boleto", "Carteira", "Cartão"}));
}

TEST_F(DbFixture, AFailingApplyInsideATransactionRollsBackWithNothingWritten) {
    CachedQuery c;
    TQuery& q = c.q;
    q.First();
    q.Edit();
    q.FieldByName("DESCRICAO")->SetAsString("Primeiro");
    q.Post();
    q.Append();
    q.FieldByName("ID")->SetAsInteger(3); // duplicate key: the insert fails
    q.Post();

    db->StartTransaction();
    EXPECT_THROW(q.ApplyUpdates(), EDBEngineError);
    ASSERT_TRUE(db->InTransaction());
    db->Rollback();
    EXPECT_EQ(Scalar("SELECT DESCRICAO FROM ESPECIE WHERE ID = 1").AsString(), "Boleto");
    EXPECT_TRUE(q.UpdatesPending()); // the cache keeps the changes for another try
}

TEST_F(DbFixture, ModifyThatTouchesNoRowIsAnUpdateFailure) {
    CachedQuery c;
    c.q.First();
    Exec("DELETE FROM ESPECIE WHERE ID = 1"); // someone else removed the row
    c.q.Edit();
    c.q.FieldByName("DESCRICAO")->SetAsString("x");
    c.q.Post();
    try {
        c.q.ApplyUpdates();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Update failed");
    }
}

TEST_F(DbFixture, StatementsChangedBetweenRunsAreTheOnesRun) {
    // The update object's statement, changed after a first apply.
    CachedQuery c;
    TQuery& q = c.q;
    for (const char* name : {"Primeira", "Segunda"}) {
        q.Locate("ID", 1);
        q.Edit();
        q.FieldByName("DESCRICAO")->SetAsString(name);
        q.Post();
        q.ApplyUpdates();
        q.CommitUpdates();
        c.upd.ModifySQL.SetText("update ESPECIE set DESCRICAO = :DESCRICAO || '!' where ID = :OLD_ID");
    }
    EXPECT_EQ(Scalar("SELECT DESCRICAO FROM ESPECIE WHERE ID = 1").AsString(), "Segunda!");

    // A query's lines changed while their change notice waits for EndUpdate.
    TQuery r;
    r.DatabaseName = "Data_Base";
    r.SQL.SetText("SELECT COUNT(*) FROM ESPECIE");
    r.Open();
    EXPECT_EQ(r.Fields()[0]->AsInteger(), 3);
    r.Close();
    r.SQL.BeginUpdate();
    r.SQL.SetString(0, "SELECT COUNT(*) + 10 FROM ESPECIE");
    r.Open();
    EXPECT_EQ(r.Fields()[0]->AsInteger(), 13);
    r.Close();
    r.SQL.EndUpdate();
}
