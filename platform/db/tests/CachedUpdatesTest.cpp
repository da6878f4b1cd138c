#include "DbFixture.h"
#include "db/UpdateSQL.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"

class CachedUpdatesTest : public DbFixture {};

namespace {
// A query with cached updates and an update object, as the product's editable screens use.
struct CachedQuery {
    explicit CachedQuery(const std::string& table = "ESPECIE") {
        q.SetName("Q_Especie");
        q.DatabaseName = "Data_Base";
        q.CachedUpdates = true;
        q.SQL.SetText("SELECT * FROM " + table + " ORDER BY ID");
        upd.ModifySQL.SetText("update ESPECIE set ID = :ID, DESCRICAO = :DESCRICAO, MULTA = NVL(:MULTA, 0) "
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

TEST_P(CachedUpdatesTest, CachedChangesApplyThroughTheUpdateObjectWithOldValues) {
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
    EXPECT_EQ(Column("SELECT ID || ':' || DESCRICAO FROM ESPECIE ORDER BY ID"),
              "3:Cartão,4:À Vista,20:Carteira Loja");
    EXPECT_EQ(Scalar("SELECT MULTA FROM ESPECIE WHERE ID = 20").AsFloat(), 0); // NVL in the statement
    // After the commit the cache is the read state: old values are the new ones.
    q.Locate("ID", 20);
    EXPECT_EQ(q.FieldByName("ID")->OldValue().AsInteger(), 20);
}

// A browse refreshes its current row from the database through a statement that writes nothing: the
// update object's modify statement is "UPDATE DUAL SET DUMMY = DUMMY" while the fresh values are
// applied, so the cached row takes them, nothing stays pending and the table is as it was.
TEST_P(CachedUpdatesTest, ARowRefreshedThroughTheHarmlessUpdateTakesTheFreshValuesAndWritesNothing) {
    CachedQuery c;
    TQuery& q = c.q;
    ASSERT_TRUE(q.Locate("ID", 2));
    Exec("UPDATE ESPECIE SET DESCRICAO = 'Renomeada' WHERE ID = 2");
    const std::string before = Column("SELECT ID || ':' || DESCRICAO FROM ESPECIE ORDER BY ID");
    TQuery fresh;
    fresh.DatabaseName = "Data_Base";
    fresh.SQL.SetText("SELECT * FROM ESPECIE WHERE ID = 2");
    fresh.Open();
    const std::string modify = c.upd.ModifySQL.Text();
    c.upd.ModifySQL.SetText("UPDATE DUAL SET DUMMY = DUMMY");
    q.Edit();
    for (int i = 0; i < fresh.FieldCount(); ++i)
        q.Fields()[i]->SetValue(fresh.Fields()[i]->Value());
    q.ApplyUpdates();
    q.CommitUpdates();
    c.upd.ModifySQL.SetText(modify);
    EXPECT_EQ(q.FieldByName("DESCRICAO")->AsString(), "Renomeada");
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(Column("SELECT ID || ':' || DESCRICAO FROM ESPECIE ORDER BY ID"), before);
    EXPECT_EQ(Scalar("SELECT DUMMY FROM DUAL").AsString(), "X");
}

// Every field type goes through the update object's parameters and reads back as it was written;
// an old value that is NULL finds its row too.
TEST_P(CachedUpdatesTest, EveryFieldTypeRoundTripsThroughTheUpdateObject) {
    CachedQuery c;
    TQuery& q = c.q;
    c.upd.InsertSQL.SetText("insert into ESPECIE (ID, DESCRICAO, TIPO, MULTA, CRIADO, LOGO) "
                            "values (:ID, :DESCRICAO, :TIPO, :MULTA, :CRIADO, :LOGO)");
    c.upd.ModifySQL.SetText("update ESPECIE set MULTA = :MULTA, CRIADO = :CRIADO, LOGO = :LOGO "
                            "where ID = :OLD_ID and NVL(MULTA, -1) = NVL(:OLD_MULTA, -1)");
    const std::string logo("\x89PNG\0\r\n\xff", 8);
    const TDateTime when = EncodeDateTime(2025, 2, 28, 23, 59, 58);
    q.Append();
    q.FieldByName("ID")->SetAsInteger(5);
    q.FieldByName("DESCRICAO")->SetAsString("Depósito");
    q.FieldByName("TIPO")->SetAsString("DP");
    q.FieldByName("MULTA")->SetAsFloat(1234.56);
    q.FieldByName("CRIADO")->SetAsDateTime(when);
    q.FieldByName("LOGO")->SetValue(logo);
    q.Post();
    ASSERT_TRUE(q.Locate("ID", 2)); // MULTA is NULL here
    q.Edit();
    q.FieldByName("MULTA")->SetAsFloat(0.1);
    q.FieldByName("CRIADO")->SetAsDateTime(EncodeDate(2000, 1, 1));
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();

    auto read = OpenEspecies();
    ASSERT_TRUE(read->Locate("ID", 5));
    EXPECT_EQ(read->FieldByName("DESCRICAO")->AsString(), "Depósito");
    EXPECT_EQ(read->FieldByName("MULTA")->AsFloat(), 1234.56);
    EXPECT_EQ(read->FieldByName("CRIADO")->AsDateTime().Value, when.Value);
    EXPECT_EQ(read->FieldByName("LOGO")->AsString(), logo);
    ASSERT_TRUE(read->Locate("ID", 2));
    EXPECT_EQ(read->FieldByName("MULTA")->AsFloat(), 0.1);
    EXPECT_EQ(read->FieldByName("CRIADO")->AsString(), "01/01/2000");
}

TEST_P(CachedUpdatesTest, CancelUpdatesPutsEveryRecordBackAsRead) {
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

TEST_P(CachedUpdatesTest, AFailingApplyInsideATransactionRollsBackWithNothingWritten) {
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
    // As on Oracle, the failure undid only its own statement: the transaction still sees the rest.
    EXPECT_EQ(Scalar("SELECT DESCRICAO FROM ESPECIE WHERE ID = 1").AsString(), "Primeiro");
    db->Rollback();
    EXPECT_EQ(Scalar("SELECT DESCRICAO FROM ESPECIE WHERE ID = 1").AsString(), "Boleto");
    EXPECT_TRUE(q.UpdatesPending()); // the cache keeps the changes for another try
}

TEST_P(CachedUpdatesTest, ModifyThatTouchesNoRowIsAnUpdateFailure) {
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

TEST_P(CachedUpdatesTest, StatementsChangedBetweenRunsAreTheOnesRun) {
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

TEST_F(SqliteDbFixture, AQueryGoneBeforeItsUpdateObjectLeavesItWithoutADataSet) {
    TUpdateSQL upd;
    {
        TQuery q; // without links: nothing else tells the update object it goes
        q.DatabaseName = "Data_Base";
        q.SQL.SetText("SELECT * FROM ESPECIE");
        q.SetUpdateObject(&upd);
        EXPECT_EQ(upd.DataSet(), &q);
    }
    EXPECT_EQ(upd.DataSet(), nullptr);
}

INSTANTIATE_FOR_EACH_ENGINE(CachedUpdatesTest);
