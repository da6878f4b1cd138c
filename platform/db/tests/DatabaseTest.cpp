#include "DbFixture.h"
#include "db/Session.h"
#include "rtl/Exceptions.h"
#include <cstdio>
#include <fstream>
#include <iterator>
#include <unistd.h>

class DatabaseTest : public DbFixture {};

TEST_P(DatabaseTest, DatabaseNamesResolveWithoutRegardToCase) {
    EXPECT_EQ(Session->FindDatabase("data_base"), db.get());
    EXPECT_EQ(Session->FindDatabase("DATA_BASE"), db.get());
    TDatabase other;
    EXPECT_THROW(other.SetDatabaseName("DATA_base"), EDatabaseError);
}

TEST_P(DatabaseTest, AHandleAttachesASecondDatabaseWithoutConnecting) {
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

TEST_F(SqliteDbFixture, AHandleOfAnotherSessionIsRefused) {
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

TEST_P(DatabaseTest, AfterConnectRunsOnlyForItsOwnConnectionAndClosingClosesDataSets) {
    TDatabase own;
    own.SetDatabaseName("Own");
    own.DriverName = db->DriverName;
    AddServerParams(own.Params);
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

namespace {
// Runs `sql` on `database`: the rows affected, or the first column of a query's rows.
std::vector<std::string> RunRequest(const std::string& database, const std::string& sql, bool open) {
    TQuery q;
    q.DatabaseName = database;
    q.SQL.SetText(sql);
    if (!open) return q.ExecSQL(), std::vector<std::string>{std::to_string(q.RowsAffected())};
    q.Open();
    std::vector<std::string> values;
    for (q.First(); !q.Eof(); q.Next())
        values.push_back(q.Fields()[0]->AsString());
    return values;
}
} // namespace

// A request of several statements is one unit: each runs to its end, and a failure anywhere,
// even on a late row of the last query, leaves nothing of the request behind.
TEST_P(DatabaseTest, ARequestOfSeveralStatementsIsAllOrNothing) {
    RunRequest("Data_Base",
               "CREATE TABLE T (N NUMBER(3)); INSERT INTO T VALUES (1); INSERT INTO T VALUES (2)", false);
    // The division fails on the second row only.
    EXPECT_THROW(RunRequest("Data_Base", "INSERT INTO T VALUES (10); SELECT 6 / (N - 2) FROM T", true),
                 EDatabaseError);
    EXPECT_EQ(RunRequest("Data_Base", "SELECT COUNT(*) FROM T", true), std::vector<std::string>{"2"});
    // A query before the last one reads every row: NEXTVAL is taken once per row of T.
    EXPECT_EQ(RunRequest("Data_Base",
                         "CREATE SEQUENCE SQ_T; SELECT SQ_T.NEXTVAL FROM T; SELECT SQ_T.NEXTVAL FROM DUAL",
                         true),
              std::vector<std::string>{"3"});
}

// The plain driver runs every statement of the text, or none.
TEST_F(SqliteDbFixture, APlainTextOfSeveralStatementsIsAllOrNothing) {
    EXPECT_EQ(
        RunRequest(
            "Data_Base",
            "INSERT INTO ESPECIE (ID) VALUES (10); /* next */ INSERT INTO ESPECIE (ID) VALUES (11);\n-- end",
            false),
        std::vector<std::string>{"2"});
    EXPECT_THROW(RunRequest("Data_Base",
                            "INSERT INTO ESPECIE (ID) VALUES (12); INSERT INTO ESPECIE (ID) VALUES (1)",
                            false),
                 EDatabaseError);
    EXPECT_THROW(RunRequest("Data_Base", "INSERT INTO ESPECIE (ID) VALUES (13); SELECT 1 FROM NOWHERE", true),
                 EDatabaseError);
    EXPECT_EQ(RunRequest("Data_Base",
                         "SELECT COUNT(*) FROM ESPECIE WHERE ID >= 10; SELECT ID FROM ESPECIE WHERE ID > 10",
                         true),
              std::vector<std::string>{"11"});
}

// A row another connection holds: the wait for it ends after the "LOCK TIMEOUT" setting (far below
// the engines' defaults) with the engine's message; once the holder commits, the same statement
// goes through.
TEST_P(DatabaseTest, AWaitForALockedRowEndsAfterTheLockTimeout) {
    // The embedded engine's in-memory database is one connection's: two need a file.
    const std::string file = ::testing::TempDir() + "db_lock_" + std::to_string(getpid()) + ".db";
    std::remove(file.c_str());
    const auto open = [&](TDatabase& d, const char* name) {
        d.SetDatabaseName(name);
        d.DriverName = db->DriverName;
        if (OnServer())
            AddServerParams(d.Params);
        else
            d.Params.Add("SERVER NAME=" + file);
        d.Params.Add("LOCK TIMEOUT=300");
        d.Open();
    };
    {
        TDatabase holder, waiter;
        open(holder, "Holder");
        open(waiter, "Waiter");
        Exec("CREATE TABLE CONTA (ID NUMBER(9) PRIMARY KEY, SALDO NUMBER(15,2))", "Holder");
        Exec("INSERT INTO CONTA VALUES (1, 10)", "Holder");
        holder.StartTransaction();
        Exec("UPDATE CONTA SET SALDO = 20 WHERE ID = 1", "Holder");
        try {
            Exec("UPDATE CONTA SET SALDO = 30 WHERE ID = 1", "Waiter");
            ADD_FAILURE() << "the update did not wait for the lock";
        } catch (const EDBEngineError& e) {
            EXPECT_STREQ(e.what(),
                         OnServer() ? "canceling statement due to lock timeout" : "database is locked");
        }
        holder.Commit();
        Exec("UPDATE CONTA SET SALDO = 30 WHERE ID = 1", "Waiter");
        TQuery q;
        q.DatabaseName = "Holder";
        q.SQL.SetText("SELECT SALDO FROM CONTA");
        q.Open();
        EXPECT_EQ(q.Fields()[0]->AsFloat(), 30);
    }
    std::remove(file.c_str());
}

TEST_P(DatabaseTest, AnInvalidLockTimeoutIsRefused) {
    TDatabase other;
    other.SetDatabaseName("Other");
    other.DriverName = db->DriverName;
    AddServerParams(other.Params);
    other.Params.Add("LOCK TIMEOUT=soon");
    EXPECT_THROW(other.Open(), EDBEngineError);
    EXPECT_FALSE(other.Connected());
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

INSTANTIATE_FOR_EACH_ENGINE(DatabaseTest);
