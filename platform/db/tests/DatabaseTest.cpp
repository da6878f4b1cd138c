#include "DbFixture.h"
#include "db/Session.h"
#include "rtl/Exceptions.h"
#include <cstdio>
#include <fstream>
#include <iterator>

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

// A request of several statements is one unit: each runs to its end, and a failure anywhere,
// even on a late row of the last query, leaves nothing of the request behind.
TEST_F(DbFixture, ARequestOfSeveralStatementsIsAllOrNothing) {
    TDatabase oracle;
    oracle.SetDatabaseName("Oracle_Base");
    oracle.DriverName = "ORACLE";
    oracle.Open();
    const auto run = [](const std::string& database, const std::string& sql, bool open) {
        TQuery q;
        q.DatabaseName = database;
        q.SQL.SetText(sql);
        if (!open) return q.ExecSQL(), std::vector<std::string>{std::to_string(q.RowsAffected())};
        q.Open();
        std::vector<std::string> values;
        for (q.First(); !q.Eof(); q.Next())
            values.push_back(q.Fields()[0]->AsString());
        return values;
    };
    run("Oracle_Base", "CREATE TABLE T (N NUMBER(3)); INSERT INTO T VALUES (1); INSERT INTO T VALUES (2)",
        false);
    // The division fails on the second row only.
    EXPECT_THROW(run("Oracle_Base", "INSERT INTO T VALUES (10); SELECT 6 / (N - 2) FROM T", true),
                 EDatabaseError);
    EXPECT_EQ(run("Oracle_Base", "SELECT COUNT(*) FROM T", true), std::vector<std::string>{"2"});
    // A query before the last one reads every row: NEXTVAL is taken once per row of T.
    EXPECT_EQ(run("Oracle_Base",
                  "CREATE SEQUENCE SQ_T; SELECT SQ_T.NEXTVAL FROM T; SELECT SQ_T.NEXTVAL FROM DUAL", true),
              std::vector<std::string>{"3"});

    // The plain driver runs every statement of the text, or none.
    EXPECT_EQ(
        run("Data_Base",
            "INSERT INTO ESPECIE (ID) VALUES (10); /* next */ INSERT INTO ESPECIE (ID) VALUES (11);\n-- end",
            false),
        std::vector<std::string>{"2"});
    EXPECT_THROW(
        run("Data_Base", "INSERT INTO ESPECIE (ID) VALUES (12); INSERT INTO ESPECIE (ID) VALUES (1)", false),
        EDatabaseError);
    EXPECT_THROW(run("Data_Base", "INSERT INTO ESPECIE (ID) VALUES (13); SELECT 1 FROM NOWHERE", true),
                 EDatabaseError);
    EXPECT_EQ(run("Data_Base",
                  "SELECT COUNT(*) FROM ESPECIE WHERE ID >= 10; SELECT ID FROM ESPECIE WHERE ID > 10", true),
              std::vector<std::string>{"11"});
}

// Opening a database file and reading it leaves the file exactly as it was.
TEST(OracleDatabase, OpeningAndReadingLeaveTheFileUntouched) {
    const std::string file = ::testing::TempDir() + "db_readonly_open.db";
    std::remove(file.c_str());
    const auto bytes = [&file] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Opens the file through `driver` and runs `sql`: the first value of its first row, if any.
    const auto run = [&file](const char* driver, const char* sql) {
        TDatabase db;
        db.SetDatabaseName("File_Base");
        db.DriverName = driver;
        db.Params.Add("SERVER NAME=" + file);
        db.Open();
        TQuery q;
        q.DatabaseName = "File_Base";
        q.SQL.SetText(sql);
        if (std::string(sql).rfind("SELECT", 0) != 0) return q.ExecSQL(), std::string();
        q.Open();
        return q.Fields()[0]->AsString();
    };
    run("SQLITE", "CREATE TABLE T (N NUMBER(3)); INSERT INTO T VALUES (7)");
    const std::string before = bytes();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(run("ORACLE", "SELECT N FROM T"), "7");
    EXPECT_EQ(bytes(), before);
    std::remove(file.c_str());
}
