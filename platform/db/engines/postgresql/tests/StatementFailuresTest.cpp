// What a failing statement, a refused value and a long-lived connection leave behind: a failure
// undoes only its own statement and the transaction goes on (on each engine), a COMMIT the server
// turns into a rollback is an error, and so is one on a lost connection, a text the server would cut
// is refused, and the statements prepared on the server stay bounded.
#include "db/Params.h"
#include "db/engines/postgresql/PgConnection.h"
#include "db/engines/postgresql/PreparedNames.h"
#include "db/tests/EngineFixture.h"
#include "rtl/Exceptions.h"
#include <gtest/gtest.h>

namespace {

class StatementFailures : public ::testing::TestWithParam<Engine> {};

TEST_P(StatementFailures, AFailingStatementUndoesOnlyItselfWhetherPreparedOrRun) {
    SKIP_UNLESS_AVAILABLE(GetParam());
    EngineDb db(GetParam());
    const std::string t = db.SchemaA() + ".NOTE";
    db.Run("CREATE TABLE " + t + " (ID NUMBER(9) PRIMARY KEY, TEXT VARCHAR2(10) NOT NULL)");
    const char* const failures[] = {
        "INSERT INTO {t} (ID, NO_SUCH_COLUMN) VALUES (90, 'x')", // refused when prepared
        "SELECT NO_SUCH_COLUMN FROM {t}",                        // refused when prepared
        "INSERT INTO {t} (ID, TEXT) VALUES (91, NULL)",          // refused when run
        "INSERT INTO {t} (ID, TEXT) VALUES (1, 'again')",        // refused when run
    };
    db.Db().StartTransaction();
    db.Run("INSERT INTO " + t + " (ID, TEXT) VALUES (1, 'first')");
    int id = 1;
    for (std::string failure : failures) {
        failure.replace(failure.find("{t}"), 3, t);
        EXPECT_NE(ErrorOf([&] { db.Run(failure); }), "") << failure;
        const std::string next = std::to_string(++id);
        EXPECT_EQ(ErrorOf([&] { db.Run("INSERT INTO " + t + " (ID, TEXT) VALUES (" + next + ", 'after')"); }),
                  "")
            << "after " << failure;
    }
    db.Db().Commit();
    auto other = db.Connect();
    auto cursor = other->Execute("SELECT COUNT(*) FROM " + t, TParams());
    ASSERT_TRUE(cursor->Next());
    EXPECT_EQ(cursor->Value(0).AsInt64(), 5); // the first row and one after each failure
}

INSTANTIATE_FOR_EACH_ENGINE(StatementFailures);

class ServerStatements : public ::testing::Test {
  protected:
    void SetUp() override { SKIP_UNLESS_AVAILABLE(Engine::PostgreSql); }
};

TEST_F(ServerStatements, ACommitAnsweredWithARollbackIsAnError) {
    EngineDb db(Engine::PostgreSql);
    const std::string t = db.SchemaA() + ".NOTE";
    db.Run("CREATE TABLE " + t + " (ID NUMBER(9) PRIMARY KEY)");
    auto& pg = static_cast<PgConnection&>(db.Db());
    db.Db().StartTransaction();
    db.Run("INSERT INTO " + t + " (ID) VALUES (1)");
    EXPECT_THROW(pg.ExecNative("SELECT 1 / 0"), EDatabaseError); // the server aborts the transaction
    EXPECT_NE(ErrorOf([&] { db.Db().Commit(); }).find("rolled back"), std::string::npos);
    EXPECT_FALSE(db.Db().InTransaction());
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM " + t), "0");
}

TEST_F(ServerStatements, ATextHoldingANulIsRefusedAndNothingIsStored) {
    EngineDb db(Engine::PostgreSql);
    const std::string t = db.SchemaA() + ".NOTE";
    db.Run("CREATE TABLE " + t + " (TEXT VARCHAR2(10))");
    TParams params;
    params.CreateParam(ftString, "TEXT").SetAsString(std::string("ab\0cd", 5));
    const std::string error = ErrorOf([&] { db.Run("INSERT INTO " + t + " (TEXT) VALUES (:TEXT)", params); });
    EXPECT_NE(error.find("parameter 'TEXT' holds a NUL character"), std::string::npos) << error;
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM " + t), "0");
}

TEST_F(ServerStatements, PreparedStatementsStayBoundedAndTheReleasedOnesRunAgain) {
    EngineDb db(Engine::PostgreSql);
    const auto select = [](int n) { return "SELECT " + std::to_string(n) + " FROM DUAL"; };
    const int texts = static_cast<int>(PreparedNames::kLimit) * 2 + 10;
    for (int n = 0; n < texts; ++n)
        ASSERT_EQ(db.Value(select(n)), std::to_string(n));
    const std::string kept = db.Value("SELECT COUNT(*) FROM PG_PREPARED_STATEMENTS");
    EXPECT_LE(std::stoul(kept), PreparedNames::kLimit);
    EXPECT_GE(std::stoul(kept), PreparedNames::kLimit - 1);
    // The oldest texts were released; they are prepared again when they come back.
    EXPECT_EQ(db.Value(select(0)), "0");
    EXPECT_EQ(db.Value(select(texts - 1)), std::to_string(texts - 1));
}

// The server's side of a failing save: a connection lost in the middle of a transaction fails its
// commit, nothing of the transaction is written, and other connections work on.
TEST_F(ServerStatements, AConnectionLostBeforeItsCommitWritesNothing) {
    EngineDb db(Engine::PostgreSql);
    const std::string t = db.SchemaA() + ".NOTE";
    db.Run("CREATE TABLE " + t + " (ID NUMBER(9) PRIMARY KEY)");
    auto lost = db.Connect();
    lost->StartTransaction();
    lost->Execute("INSERT INTO " + t + " (ID) VALUES (1)", TParams());
    auto pid = lost->Execute("SELECT PG_BACKEND_PID() FROM DUAL", TParams());
    ASSERT_TRUE(pid->Next());
    // Waits until the server process has ended.
    EXPECT_EQ(db.Value("SELECT CASE WHEN PG_TERMINATE_BACKEND(" + VarToStr(pid->Value(0)) +
                       ", 10000) THEN 'ended' END FROM DUAL"),
              "ended");
    EXPECT_NE(ErrorOf([&] { lost->Commit(); }), "");
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM " + t), "0");
    db.Run("INSERT INTO " + t + " (ID) VALUES (1)");
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM " + t), "1");
}

TEST(PreparedNames, TheLeastRecentlyUsedFallsOutFirstAndNamesAreNeverReused) {
    PreparedNames names;
    for (size_t i = 0; i < PreparedNames::kLimit; ++i)
        names.Add("text " + std::to_string(i), names.FreshName()); // karvo_1, karvo_2...
    EXPECT_TRUE(names.Full());
    ASSERT_NE(names.Find("text 0"), nullptr); // used again: now the most recent
    EXPECT_EQ(names.Oldest(), "karvo_2");
    names.ForgetOldest();
    EXPECT_EQ(names.Find("text 1"), nullptr);
    EXPECT_EQ(*names.Find("text 0"), "karvo_1");
    EXPECT_FALSE(names.Full());
    EXPECT_EQ(names.FreshName(), "karvo_" + std::to_string(PreparedNames::kLimit + 1));
}

} // namespace
