#include "DbFixture.h"
#include "db/Session.h"
#include "rtl/Exceptions.h"

TEST_F(DbFixture, DatabaseNamesResolveWithoutRegardToCase) {
    EXPECT_EQ(Session->FindDatabase("data_base"), db.get());
    EXPECT_EQ(Session->FindDatabase("DATA_BASE"), db.get());
    TDatabase other;
    EXPECT_THROW(other.SetDatabaseName("DATA_base"), EDatabaseError);
}

TEST_F(DbFixture, AHandleAttachesASecondDatabaseWithoutConnecting) {
    TDatabase attached;
    attached.SetDatabaseName("Second");
    int connects = 0;
    attached.AfterConnect = [&](TDatabase*) { ++connects; };
    attached.SetHandle(db->Handle());
    EXPECT_TRUE(attached.Connected());
    EXPECT_EQ(connects, 0);

    // Both see one connection and one transaction.
    attached.StartTransaction();
    EXPECT_TRUE(db->InTransaction());
    {
        TQuery q;
        q.DatabaseName = "Second";
        q.SQL.SetText("DELETE FROM ESPECIE");
        q.ExecSQL();
        EXPECT_EQ(q.RowsAffected(), 3);
    }
    db->Rollback();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ESPECIE").AsInteger(), 3);

    // Detaching leaves the owner's connection open.
    attached.SetHandle(nullptr);
    EXPECT_FALSE(attached.Connected());
    EXPECT_TRUE(db->Connected());
}

TEST_F(DbFixture, AHandleOfAnotherSessionIsRefused) {
    TSession other(nullptr, "Other");
    TDatabase foreign(nullptr, &other);
    foreign.SetDatabaseName("Foreign");
    foreign.DriverName = "SQLITE";
    foreign.Open();
    TDatabase mine;
    mine.SetDatabaseName("Mine");
    EXPECT_THROW(mine.SetHandle(foreign.Handle()), EDBEngineError);
    EXPECT_FALSE(mine.Connected());
}

TEST_F(DbFixture, AfterConnectRunsOnlyForItsOwnConnectionAndClosingClosesDataSets) {
    TDatabase own;
    own.SetDatabaseName("Own");
    own.DriverName = "SQLITE";
    int connects = 0;
    own.AfterConnect = [&](TDatabase*) { ++connects; };
    own.Open();
    EXPECT_EQ(connects, 1);

    auto q = OpenEspecies();
    EXPECT_EQ(db->DataSetCount(), 1);
    db->CloseDataSets();
    EXPECT_FALSE(q->Active());
    EXPECT_EQ(db->DataSetCount(), 0);
}
