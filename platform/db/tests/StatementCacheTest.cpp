// Prepared statements kept per connection: reused when free, never reset under an open cursor,
// right after the schema changes, and released with the connection.
#include "db/sqlite/StatementCache.h"
#include "DbFixture.h"
#include "rtl/Exceptions.h"
#include <sqlite3.h>

namespace {
// Statements the engine holds for the connection, cached or in use.
int StatementsOf(TDatabase& db) {
    auto* raw = static_cast<sqlite3*>(db.Handle()->NativeHandle());
    int n = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(raw, nullptr); s; s = sqlite3_next_stmt(raw, s))
        ++n;
    return n;
}
} // namespace

TEST_F(SqliteDbFixture, AStatementRunAgainIsPreparedOnce) {
    const int before = StatementsOf(*db);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ESPECIE").AsInteger(), 3);
    EXPECT_EQ(StatementsOf(*db), before + 1);

    // Parameters are bound anew on every run, whatever their order in the list.
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.SetText("SELECT DESCRICAO FROM ESPECIE WHERE ID = :B OR TIPO = :A");
    for (const auto& [b, a, want] :
         {std::tuple{1, "XX", "Boleto"}, {3, "XX", "Cartão"}, {99, "CA", "Carteira"}}) {
        q.ParamByName("A").SetAsString(a);
        q.ParamByName("B").SetAsInteger(b);
        q.Open();
        EXPECT_EQ(q.Fields()[0]->AsString(), want);
        q.Close();
    }
    TParams reversed; // names in another order than the statement's
    reversed.CreateParam(ftString, "A").SetAsString("CO");
    reversed.CreateParam(ftInteger, "B").SetAsInteger(2);
    auto cursor =
        db->Connection().Execute("SELECT COUNT(*) FROM ESPECIE WHERE ID = :B OR TIPO = :A", reversed);
    ASSERT_TRUE(cursor->Next());
    EXPECT_EQ(cursor->Value(0).AsInteger(), 2);
}

TEST_F(SqliteDbFixture, AStatementStillSteppedIsNotHandedToAnotherCursor) {
    TQuery first, second;
    for (TQuery* q : {&first, &second}) {
        q->DatabaseName = "Data_Base";
        q->UniDirectional = true; // keeps its statement stepping while open
        q->SQL.SetText("SELECT ID FROM ESPECIE ORDER BY ID");
    }
    first.Open();
    first.Next();
    second.Open();
    EXPECT_EQ(first.Fields()[0]->AsInteger(), 2);
    EXPECT_EQ(second.Fields()[0]->AsInteger(), 1);
    second.Next();
    second.Next();
    first.Next();
    EXPECT_EQ(first.Fields()[0]->AsInteger(), 3);
    EXPECT_EQ(second.Fields()[0]->AsInteger(), 3);
    first.Next();
    EXPECT_TRUE(first.Eof());
}

TEST_F(SqliteDbFixture, ACachedStatementSeesSchemaChanges) {
    auto q = OpenEspecies();
    EXPECT_EQ(q->FieldCount(), 6);
    q->Close();
    Exec("ALTER TABLE ESPECIE ADD COLUMN ATIVO CHAR(1)");
    Exec("UPDATE ESPECIE SET ATIVO = 'S'");
    q->Open();
    ASSERT_EQ(q->FieldCount(), 7);
    EXPECT_EQ(q->FieldByName("ATIVO")->AsString(), "S");
    q->Close();
    Exec("DROP TABLE ESPECIE");
    EXPECT_THROW(q->Open(), EDBEngineError);
}

TEST_F(SqliteDbFixture, ClosingTheConnectionReleasesStatementsStillInUse) {
    // A cursor that outlives its connection gives its statement back to a closed cache.
    auto cursor = db->Connection().Execute("SELECT ID FROM ESPECIE ORDER BY ID", TParams());
    ASSERT_TRUE(cursor->Next());
    Scalar("SELECT 1");
    db->Close();
    cursor.reset(); // the leak checker and the engine's own checks see no statement left behind
}

TEST(StatementCache, KeepsOnlyWholeStatementsAndFinalizesAtClose) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    {
        StatementCache cache(db);
        StatementCache::Lease one = cache.Take("SELECT 1");
        StatementCache::Lease firstOfTwo = cache.Take("SELECT 2; SELECT 3");
        StatementCache::Lease none = cache.Take("  -- nothing\n");
        EXPECT_EQ(none.stmt, nullptr);
        EXPECT_EQ(firstOfTwo.consumed, std::string_view("SELECT 2;").size());
        cache.Give(one);
        cache.Give(firstOfTwo);
        cache.Give(none);
        EXPECT_EQ(cache.IdleCount(), 1u);
        EXPECT_EQ(cache.Take("SELECT 1").stmt, one.stmt) << "the idle statement is handed out again";
        EXPECT_THROW(cache.Take("SELECT FROM"), EDBEngineError);
        cache.Give(one);
        cache.Close();
        EXPECT_EQ(sqlite3_next_stmt(db, nullptr), nullptr);
    }
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK); // fails while a statement is left
}
