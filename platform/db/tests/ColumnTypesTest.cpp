// The embedded driver types result columns: declared Oracle-style types, and expressions by the
// values they hold (every row, or the first only for a forward-only reader).
#include "DbFixture.h"
#include "db/sqlite/SqliteColumnTypes.h"

TEST(SqliteColumnTypes, DeclaredTypesMapToFieldTypes) {
    const struct {
        const char* declared;
        TFieldType type;
        int size;
    } cases[] = {{"VARCHAR2(60)", ftString, 60},
                 {"char(2)", ftString, 2},
                 {"NUMBER(9)", ftInteger, 0},
                 {"NUMBER(4)", ftSmallint, 0},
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

TEST_F(DbFixture, ExpressionsAreTypedByTheirValues) {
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
