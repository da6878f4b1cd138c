// Result columns are typed by the driver: declared Oracle types give the same fields on every
// engine; the embedded engine types expressions by the values they hold (every row, widening the
// first row's type as later rows are read, or the first only for a forward-only reader).
#include "DbFixture.h"
#include "db/engines/sqlite/SqliteColumnTypes.h"
#include "rtl/DateTime.h"

class ColumnTypesTest : public DbFixture {};

TEST_P(ColumnTypesTest, DeclaredOracleTypesGiveTheSameFieldsOnEveryEngine) {
    Exec("CREATE TABLE TIPOS (N9 NUMBER(9), N4 NUMBER(4), VALOR NUMBER(15,2), LIVRE NUMBER, "
         "NOME VARCHAR2(60), SIGLA CHAR(2), QUANDO DATE, TEXTO CLOB, DADOS BLOB)");
    Exec("INSERT INTO TIPOS VALUES (123456789, -1234, 10.25, 0.5, 'nome', 'AB', "
         "TO_DATE('02/01/2024 03:04:05', 'DD/MM/YYYY HH24:MI:SS'), 'texto longo', NULL)");
    for (const bool forward : {false, true}) {
        SCOPED_TRACE(forward ? "unidirectional" : "buffered");
        TQuery q;
        q.DatabaseName = "Data_Base";
        q.UniDirectional = forward;
        q.SQL.SetText("SELECT * FROM TIPOS");
        q.Open();
        const struct {
            const char* field;
            TFieldType type;
            int size;
            const char* text;
        } cases[] = {{"N9", ftInteger, 0, "123456789"},
                     {"N4", ftSmallint, 0, "-1234"},
                     {"VALOR", ftFloat, 0, "10,25"},
                     {"LIVRE", ftFloat, 0, "0,5"},
                     {"NOME", ftString, 60, "nome"},
                     {"SIGLA", ftString, 2, "AB"},
                     {"QUANDO", ftDateTime, 0, "02/01/2024 03:04:05"},
                     {"TEXTO", ftMemo, 0, "texto longo"},
                     {"DADOS", ftBlob, 0, ""}};
        for (const auto& c : cases) {
            TField* f = q.FieldByName(c.field);
            EXPECT_EQ(f->DataType(), c.type) << c.field;
            EXPECT_EQ(f->Size, c.size) << c.field;
            EXPECT_EQ(f->AsString(), c.text) << c.field;
        }
        EXPECT_EQ(q.FieldByName("QUANDO")->AsDateTime().Value, EncodeDateTime(2024, 1, 2, 3, 4, 5, 0).Value);
    }
    // Beyond 9 digits integers keep all their 64 bits, up to NUMBER(18).
    Exec("CREATE TABLE LONGOS (N18 NUMBER(18), N38 NUMBER(38))");
    Exec("INSERT INTO LONGOS VALUES (123456789012345678, 5)");
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.SetText("SELECT N18, N38 FROM LONGOS");
    q.Open();
    EXPECT_EQ(q.Fields()[0]->DataType(), ftLargeint);
    EXPECT_EQ(q.Fields()[0]->AsLargeInt(), 123456789012345678LL);
    EXPECT_EQ(q.Fields()[1]->DataType(), ftFloat);
    EXPECT_EQ(q.Fields()[1]->AsInteger(), 5);
}

INSTANTIATE_FOR_EACH_ENGINE(ColumnTypesTest);

TEST(SqliteColumnTypes, DeclaredTypesMapToFieldTypes) {
    const struct {
        const char* declared;
        TFieldType type;
        int size;
    } cases[] = {{"VARCHAR2(60)", ftString, 60},
                 {"char(2)", ftString, 2},
                 {"NUMBER(9)", ftInteger, 0},
                 {"NUMBER(4)", ftSmallint, 0},
                 {"NUMBER(10)", ftLargeint, 0},
                 {"NUMBER(18)", ftLargeint, 0},
                 {"NUMBER(19)", ftFloat, 0},
                 {"NUMBER(15,2)", ftFloat, 0},
                 {"DECIMAL(10,2)", ftBCD, 0},
                 {"NUMBER", ftFloat, 0},
                 {"INTEGER", ftInteger, 0},
                 {"DATE", ftDateTime, 0},
                 {"CLOB", ftMemo, 0},
                 {"LONG RAW", ftBlob, 0},
                 {"BLOB", ftBlob, 0},
                 {"DOUBLE", ftFloat, 0},
                 {"XMLTYPE", ftString, 0},
                 {"", ftUnknown, 0}};
    for (const auto& c : cases) {
        const DbColumnType t = DeclaredColumnType(c.declared);
        EXPECT_EQ(t.type, c.type) << c.declared;
        EXPECT_EQ(t.size, c.size) << c.declared;
    }
}

TEST_F(SqliteDbFixture, ExpressionsAreTypedByTheirValues) {
    // The second column is NULL on the first row: only a reader of every row sees its numbers.
    const char* sql = "SELECT 1.5 AS N, CASE WHEN ID > 1 THEN ID * 2 END AS LATER, DESCRICAO || '' AS T, "
                      "'2024-01-02 00:00:00' AS D, NULL AS E FROM ESPECIE ORDER BY ID";
    for (const bool forward : {false, true}) {
        SCOPED_TRACE(forward ? "unidirectional" : "every row");
        TQuery q;
        q.DatabaseName = "Data_Base";
        q.UniDirectional = forward;
        q.SQL.SetText(sql);
        q.Open();
        EXPECT_EQ(q.FieldByName("N")->DataType(), ftFloat);
        EXPECT_EQ(q.FieldByName("LATER")->DataType(), forward ? ftString : ftFloat);
        EXPECT_EQ(q.FieldByName("T")->DataType(), ftString);
        EXPECT_EQ(q.FieldByName("D")->DataType(), ftDateTime);
        EXPECT_EQ(q.FieldByName("E")->DataType(), ftString);
        EXPECT_EQ(q.FieldByName("D")->AsDateTime().Value, EncodeDate(2024, 1, 2).Value);
        // The rows read to type the columns are all handed out, in order.
        std::vector<std::string> names;
        for (; !q.Eof(); q.Next())
            names.push_back(q.FieldByName("T")->AsString() + "/" + q.FieldByName("LATER")->AsString());
        EXPECT_EQ(names, (std::vector<std::string>{"Boleto/", "Carteira/4", "Cartão/6"}));
    }
}

TEST_F(SqliteDbFixture, ColumnsWidenedByLaterRowsHoldWhatTypingEveryRowAheadGives) {
    // Each column's first value gives a type a later row widens (or, for the last two, does not):
    // the query reads the rows once, then converts what it kept. Reference: the same statement typed
    // by every row read ahead, each value taken as a field of that type.
    const char* sql =
        "SELECT NULL A, 7 B, '2024-01-02 03:04:05' C, '2024-01-02' D, '2024-01-02' E, 1 F, 'abc' G, "
        "'2024-01-02 00:00:00' H, 3 I, 'x' J "
        "UNION ALL SELECT 5, 'x', 'logo', '2024-01-03 10:00:00', 'x', 12345678901234567, x'0102', 3, "
        "NULL, 2 "
        "UNION ALL SELECT 2.5, 1.5, NULL, NULL, NULL, 'y', NULL, NULL, 4.25, NULL";
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.SetText(sql);
    q.Open();
    std::unique_ptr<DbCursor> ahead = db->Connection().Execute(sql, TParams());
    const int columns = ahead->ColumnCount();
    ASSERT_EQ(q.FieldCount(), columns);
    std::vector<TFieldType> types;
    for (int i = 0; i < columns; ++i) {
        types.push_back(ahead->ColumnType(i, DbTypeFrom::AllRows).type);
        EXPECT_EQ(q.Fields()[i]->DataType(), types.back()) << ahead->ColumnName(i);
    }
    EXPECT_EQ(types, (std::vector<TFieldType>{ftFloat, ftString, ftString, ftDateTime, ftString, ftString,
                                              ftString, ftString, ftFloat, ftString}));
    for (q.First(); ahead->Next(); q.Next()) {
        ASSERT_FALSE(q.Eof());
        for (int i = 0; i < columns; ++i) {
            const Variant expected = ahead->ValueAs(i, types[static_cast<size_t>(i)]);
            const Variant got = q.Fields()[i]->Value();
            EXPECT_EQ(got.Type(), expected.Type()) << ahead->ColumnName(i) << " row " << q.RecNo();
            EXPECT_EQ(got, expected) << ahead->ColumnName(i) << " row " << q.RecNo();
        }
    }
    EXPECT_TRUE(q.Eof());
}
