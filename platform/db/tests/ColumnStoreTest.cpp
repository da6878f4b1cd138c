// The column store keeps every value as it was given, typed or not, and the typed reads of fields
// and cursors give what reading through Variants gives.
#include "db/ColumnStore.h"
#include "DbFixture.h"
#include "db/UpdateSQL.h"
#include "rtl/Exceptions.h"
#include "rtl/Formatting.h"
#include <cstdint>
#include <string>

namespace {
// Same type and same value; a double compared by its bits (-0.0 is not 0.0).
void ExpectIdentical(const Variant& want, const Variant& have, const std::string& what) {
    ASSERT_EQ(VarTypeName(want.Type()), std::string(VarTypeName(have.Type()))) << what;
    if (want.Type() == VarType::Double)
        EXPECT_EQ(std::bit_cast<uint64_t>(want.AsFloat()), std::bit_cast<uint64_t>(have.AsFloat())) << what;
    else
        EXPECT_TRUE(want == have) << what;
}
} // namespace

TEST(ColumnStore, EveryValueComesBackAsItWasStored) {
    const std::string longText(40000, 'x'); // longer than a text cell places
    struct Case {
        TFieldType column;
        Variant value;
    };
    const Case cases[] = {
        {ftInteger, Variant(7)},
        {ftInteger, Variant(int64_t{7})}, // an Int64 within 32 bits stays Int64
        {ftLargeint, Variant(int64_t{1} << 40)},
        {ftInteger, Variant(1.5)},
        {ftInteger, Variant("12")},
        {ftFloat, Variant(2.25)},
        {ftFloat, Variant(-0.0)},
        {ftFloat, Variant(3)},
        {ftDateTime, Variant(TDateTime(45292.5))},
        {ftDateTime, Variant("not a date")},
        {ftString, Variant("Cartão")},
        {ftString, Variant("")},
        {ftString, Variant(longText)},
        {ftString, Variant(42)},
        {ftMemo, Variant("memo")},
        {ftBoolean, Variant(true)},
        {ftString, ::Null},
        {ftString, ::Unassigned},
    };
    for (const Case& c : cases) {
        ColumnStore store;
        store.AddColumn(c.column);
        for (int i = 0; i < 300; ++i) // past the column's first piece
            store.AppendRow();
        for (const size_t row : {size_t{0}, size_t{299}}) {
            store.Set(row, 0, c.value);
            const std::string what = std::string(FieldTypeName(c.column)) + " row " + std::to_string(row) +
                                     " " + VarTypeName(c.value.Type()) + " " +
                                     VarToStr(c.value).substr(0, 20);
            ExpectIdentical(c.value, store.Value(row, 0), what);
            EXPECT_EQ(c.value.IsNull(), store.IsNull(row, 0)) << what;
        }
        EXPECT_TRUE(store.IsNull(150, 0)); // a row never written is NULL
    }
}

TEST(ColumnStore, TextsRewrittenAndSpreadOverManyPiecesReadBack) {
    ColumnStore store;
    store.AddColumn(ftString);
    store.AddColumn(ftInteger);
    const int rows = 20000;
    auto text = [](int i, int round) {
        return std::string(static_cast<size_t>(i % 97), 'a' + i % 26) + "#" + std::to_string(i) + "/" +
               std::to_string(round);
    };
    for (int i = 0; i < rows; ++i) {
        const size_t row = store.AppendRow();
        store.SetText(row, 0, text(i, 0));
        store.SetInteger(row, 1, i);
    }
    for (int i = 0; i < rows; i += 3) // a rewritten text takes new room; the others stay
        store.Set(static_cast<size_t>(i), 0, Variant(text(i, 1)));
    for (int i = 0; i < rows; ++i) {
        ASSERT_EQ(text(i, i % 3 == 0 ? 1 : 0), store.Text(static_cast<size_t>(i), 0)) << i;
        ASSERT_EQ(i, store.Integer(static_cast<size_t>(i), 1));
    }
    store.ReuseOneRow(); // a forward-only reader reads each row into row 0
    EXPECT_EQ(1u, store.RowCount());
    EXPECT_TRUE(store.IsNull(0, 0));
    EXPECT_TRUE(store.IsNull(0, 1));
    // It writes every cell of the row anew: texts far beyond one piece in all, a value of another
    // type kept as it is, then a typed one or a NULL in its place.
    for (int i = 0; i < 3000; ++i) {
        store.ReuseOneRow();
        store.SetText(0, 0, text(i, 2));
        if (i % 3 == 0)
            store.Set(0, 1, Variant("x" + std::to_string(i)));
        else if (i % 3 == 1)
            store.SetNull(0, 1);
        else
            store.SetInteger(0, 1, i);
        ASSERT_EQ(text(i, 2), store.Text(0, 0)) << i;
        ASSERT_EQ(i % 3 == 0   ? Variant("x" + std::to_string(i))
                  : i % 3 == 1 ? ::Null
                               : Variant(i),
                  store.Value(0, 1))
            << i;
        ASSERT_EQ(i % 3 == 0, store.Untyped(0, 1) != nullptr) << i;
    }
    EXPECT_EQ(1u, store.RowCount());
    store.ClearRows();
    EXPECT_EQ(0u, store.RowCount());
    const size_t row = store.AppendRow();
    EXPECT_EQ(0u, row);
    EXPECT_TRUE(store.IsNull(0, 0));
    store.SetText(0, 0, "again");
    EXPECT_EQ("again", store.Text(0, 0));
}

// Values the engine keeps in another type than the column's declaration, read through every
// field reader: the typed paths agree with reading the Variant.
class ColumnStoreReads : public SqliteDbFixture {
  protected:
    void SetUp() override {
        SqliteDbFixture::SetUp();
        Exec("CREATE TABLE MIXED (ID INTEGER, N NUMBER(9), R NUMBER(15,2), D DATE, T VARCHAR2(20))");
        Exec("INSERT INTO MIXED VALUES (1, 42, 2.5, '2024-03-05 10:00:00', 'texto')");
        Exec("INSERT INTO MIXED VALUES (2, 1.5, 7, 'no date', 12)");
        Exec("INSERT INTO MIXED VALUES (3, 5000000000, 'abc', 45292, '')");
        Exec("INSERT INTO MIXED VALUES (4, NULL, NULL, NULL, NULL)");
    }
};

TEST_F(ColumnStoreReads, TypedReadersAgreeWithTheVariant) {
    // Declared columns are read from the statement; expressions from rows the driver read ahead to
    // type them (or from the statement when only the first row types them).
    const char* selects[] = {
        "SELECT N, R, D, T FROM MIXED ORDER BY ID",
        "SELECT N * 1 EN, R + 0 ER, D || '' ED, T || '' ET, CAST(T AS BLOB) EB FROM MIXED "
        "ORDER BY ID"};
    for (const auto& [select, uniDirectional] : {std::pair{selects[0], false}, std::pair{selects[0], true},
                                                 std::pair{selects[1], false}, std::pair{selects[1], true}}) {
        TQuery q;
        q.DatabaseName = "Data_Base";
        q.UniDirectional = uniDirectional;
        q.SQL.SetText(select);
        q.Open();
        int rows = 0;
        for (; !q.Eof(); q.Next(), ++rows) {
            for (TField* f : q.Fields()) {
                const Variant v = f->Value();
                const std::string what = f->FieldName + " row " + std::to_string(rows + 1);
                EXPECT_EQ(v.IsNull() || v.IsEmpty(), f->IsNull()) << what;
                // Each reader gives the Variant's conversion, or raises as it does.
                auto same = [&](auto read, auto convert) {
                    bool variantFails = false, fieldFails = false;
                    decltype(read()) want{}, have{};
                    try {
                        want = v.IsNull() ? decltype(read()){} : convert();
                    } catch (const Exception&) {
                        variantFails = true;
                    }
                    try {
                        have = read();
                    } catch (const Exception&) {
                        fieldFails = true;
                    }
                    EXPECT_EQ(variantFails, fieldFails) << what;
                    if (!variantFails && !fieldFails) {
                        EXPECT_EQ(want, have) << what;
                    }
                };
                const bool date = dynamic_cast<TDateTimeField*>(f) != nullptr; // shown as a date
                same([&] { return f->AsString(); },
                     [&] { return date ? DateTimeToStr(v.AsDateTime()) : VarToStr(v); });
                same([&] { return f->AsFloat(); }, [&] { return v.AsFloat(); });
                same([&] { return f->AsLargeInt(); }, [&] { return v.AsInt64(); });
                same([&] { return f->AsDateTime().Value; }, [&] { return v.AsDateTime().Value; });
            }
        }
        EXPECT_EQ(4, rows);
    }
}

TEST_F(ColumnStoreReads, AnIntegerBeyond32BitsIsRefusedAsInteger) {
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.SetText("SELECT N FROM MIXED WHERE ID = 3");
    q.Open();
    EXPECT_EQ(5000000000, q.Fields()[0]->AsLargeInt());
    EXPECT_THROW(q.Fields()[0]->AsInteger(), EDatabaseError);
}

// Cached edits are kept beside the store: the store keeps the values read, which are the old
// values, until the changes are committed or cancelled; over more rows than a first piece holds.
TEST_F(SqliteDbFixture, CachedEditsOverManyRowsKeepOldAndNewValues) {
    Exec("CREATE TABLE MANY (ID INTEGER, NOME VARCHAR2(30))");
    Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
         "INSERT INTO MANY SELECT i, 'Nome ' || i FROM n");
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.CachedUpdates = true;
    q.SQL.SetText("SELECT ID, NOME FROM MANY ORDER BY ID");
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.Fields()[0]->AsInteger() % 2) continue;
        q.Edit();
        q.FieldByName("NOME")->SetAsString("Outro " + q.Fields()[0]->AsString());
        q.Post();
    }
    auto check = [&](bool edited, bool oldKept) {
        for (q.First(); !q.Eof(); q.Next()) {
            const int id = q.Fields()[0]->AsInteger();
            const bool changed = edited && id % 2 == 0;
            ASSERT_EQ((changed ? "Outro " : "Nome ") + std::to_string(id), q.FieldByName("NOME")->AsString());
            ASSERT_EQ((changed && !oldKept ? "Outro " : "Nome ") + std::to_string(id),
                      q.FieldByName("NOME")->OldValue().AsString());
        }
    };
    check(true, true);
    EXPECT_EQ(usModified, (q.Locate("ID", 500), q.UpdateStatus()));
    q.CancelUpdates();
    check(false, true);
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.Fields()[0]->AsInteger() % 2) continue;
        q.Edit();
        q.FieldByName("NOME")->SetAsString("Outro " + q.Fields()[0]->AsString());
        q.Post();
    }
    q.CommitUpdates();
    check(true, false);
    EXPECT_FALSE(q.UpdatesPending());
}

// A modify applied straight away gives the update object the record's current values as old ones,
// and the edit buffer as the new ones.
TEST_F(SqliteDbFixture, AnUncachedModifyBindsCurrentValuesAsOld) {
    auto q = OpenEspecies();
    TUpdateSQL update;
    update.ModifySQL.SetText("UPDATE ESPECIE SET DESCRICAO = :DESCRICAO WHERE ID = :OLD_ID AND DESCRICAO = "
                             ":OLD_DESCRICAO");
    q->SetUpdateObject(&update);
    for (const char* name : {"Primeiro", "Segundo"}) { // the second edit's old value is the first's new
        q->Edit();
        q->FieldByName("DESCRICAO")->SetAsString(name);
        q->Post();
        EXPECT_EQ(Variant(name), Scalar("SELECT DESCRICAO FROM ESPECIE WHERE ID = 1"));
    }
    q->SetUpdateObject(nullptr);
}
