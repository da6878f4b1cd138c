// Oracle's names of a query's result columns, where an engine would name them its own way.
#include "db/oracle/OracleColumnNames.h"
#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

// An empty name means the engine's own name is kept, as for plain columns and aliases. Blanks go
// except inside literals, and the long sum is cut to 30 characters. An update or a text holding
// two statements gives no names.
TEST(OracleColumnNames, ExpressionsWithoutAliasAreNamedByTheirTextInUpperCaseWithoutBlanks) {
    const struct {
        const char* sql;
        Names items;
    } cases[] = {
        {"SELECT a, t.b, c AS x, d y, 1 + 2 FROM t", {"", "", "", "", "1+2"}},
        {"select distinct nvl(a, 0), count(*) from t", {"NVL(A,0)", "COUNT(*)"}},
        {"SELECT a || ' - ' || \"Bé\" FROM t", {"A||' - '||\"Bé\""}},
        {"SELECT CASE WHEN a = 1 THEN 'x' END, CASE a WHEN 1 THEN 2 END k FROM t",
         {"CASEWHENA=1THEN'X'END", ""}},
        {"SELECT 1234567890 + 1234567890 + 1234567890 FROM DUAL", {"1234567890+1234567890+12345678"}},
        {"SELECT t.*, 1 + 2 FROM t", {"*", "1+2"}},
        {"UPDATE t SET a = 1 + 2", {}},
        {"SELECT 1 FROM DUAL; SELECT 2 FROM DUAL", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(oracle::OracleColumnNames(c.sql).items, c.items) << c.sql;
}

// The result has five columns and the list three items, so the star covers three: names before it
// count from the front, names after it from the back.
TEST(OracleColumnNames, AStarKeepsTheEnginesNamesOfTheColumnsItStandsFor) {
    const oracle::ColumnNames names = oracle::OracleColumnNames("SELECT 1 + 1, t.*, 2 + 2 FROM t");
    const Names expected = {"1+1", "", "", "", "2+2"};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(names.Of(i, expected.size()), expected[i]) << i;
    // Without a star the counts must agree: two items cannot name three columns.
    EXPECT_EQ(oracle::OracleColumnNames("SELECT 1 + 1, 2 + 2 FROM t").Of(0, 3), ""); // not its columns
}

} // namespace
