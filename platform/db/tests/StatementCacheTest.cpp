// Prepared statements kept per connection: reused when free, never reset under an open cursor,
// right after the schema changes, and released with the connection.
#include "db/engines/sqlite/StatementCache.h"
#include "DbFixture.h"
#include "db/engines/sqlite/SqliteHooks.h"
#include "rtl/Exceptions.h"
#include <sqlite3.h>

namespace {
// Statements the engine holds for the connection, cached or in use.
int StatementsOf(TDatabase& db) {
    sqlite3* raw = SqliteHandle(*db.Handle());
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

TEST_F(SqliteDbFixture, AStatementExecutedAgainRunsWithTheNewValuesOnTheCurrentConnection) {
    TQuery insert;
    insert.DatabaseName = "Data_Base";
    insert.SQL.SetText("INSERT INTO ESPECIE (ID, DESCRICAO, CRIADO) VALUES (:ID, :DESCRICAO, :CRIADO)");
    const auto run = [&insert](int id, const std::string& description) {
        insert.ParamByName("ID").SetAsInteger(id);
        insert.ParamByName("DESCRICAO").SetAsString(description);
        insert.ParamByName("CRIADO").SetAsDateTime(EncodeDate(2025, 1, id));
        insert.ExecSQL();
    };
    run(10, "Pix");
    run(11, "Depósito");
    EXPECT_EQ(insert.RowsAffected(), 1);
    EXPECT_THROW(run(10, "Repetida"), EDBEngineError) << "the key is taken";
    run(12, "Cheque"); // a failed run leaves the statement usable
    EXPECT_EQ(Column("SELECT DESCRICAO || ' ' || CRIADO FROM ESPECIE WHERE ID >= 10 ORDER BY ID"),
              "Pix 2025-01-10 00:00:00,Depósito 2025-01-11 00:00:00,Cheque 2025-01-12 00:00:00");

    // Another text is another statement; so is the same text on a connection opened anew (this one
    // in memory, without the table: the run must fail there, not write to the closed one).
    insert.SQL.SetText("UPDATE ESPECIE SET DESCRICAO = :DESCRICAO WHERE ID = :ID");
    insert.ParamByName("DESCRICAO").SetAsString("Cheque pré");
    insert.ParamByName("ID").SetAsInteger(12);
    insert.ExecSQL();
    EXPECT_EQ(Scalar("SELECT DESCRICAO FROM ESPECIE WHERE ID = 12").AsString(), "Cheque pré");
    db->Close();
    db->Open();
    EXPECT_THROW(insert.ExecSQL(), EDBEngineError);
    Exec("CREATE TABLE ESPECIE (ID INTEGER PRIMARY KEY, DESCRICAO VARCHAR2(40))");
    Exec("INSERT INTO ESPECIE VALUES (12, 'Cheque')");
    insert.ExecSQL();
    EXPECT_EQ(insert.RowsAffected(), 1);
    EXPECT_EQ(Scalar("SELECT DESCRICAO FROM ESPECIE WHERE ID = 12").AsString(), "Cheque pré");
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
