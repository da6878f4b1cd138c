// Statements a careless or hostile caller may send: deep nesting, very long operator chains,
// passwords in statements other than SET ROLE, numbers beyond a column's declared precision.
#include "SqliteFixture.h"
#include "rtl/Exceptions.h"
#include <gtest/gtest.h>

namespace oracle::testing {
namespace {

std::string Repeat(const std::string& piece, size_t count) {
    std::string r;
    r.reserve(piece.size() * count);
    for (size_t i = 0; i < count; ++i)
        r += piece;
    return r;
}

// Nested(2), for example, gives SELECT ((1)) FROM DUAL.
std::string Nested(size_t depth) {
    return "SELECT " + Repeat("(", depth) + "1" + Repeat(")", depth) + " FROM DUAL";
}

// Only translates, so no engine limit can be the cause of the error; an empty result means the
// translation succeeded.
std::string TranslateError(const OracleDialect& dialect, const std::string& sql) {
    return ErrorOf([&] { dialect.Translate(sql); });
}

// The limit itself must pass and one level more must fail. The far larger depths check that the
// refusal comes as an error before recursion can exhaust the stack.
TEST(HostileInput, NestingBeyondTheDocumentedDepthFailsClearly) {
    OracleDb db;
    EXPECT_EQ(TranslateError(db.dialect, Nested(OracleDialect::MaxNestingDepth)), "");
    for (size_t depth : {OracleDialect::MaxNestingDepth + 1, size_t{16000}, size_t{40000}}) {
        SCOPED_TRACE(depth);
        EXPECT_NE(TranslateError(db.dialect, Nested(depth)).find("nested more than 100 levels deep"),
                  std::string::npos);
    }
    // CASE expressions count as a level each.
    const std::string cases = "SELECT " + Repeat("CASE WHEN 1 = 1 THEN ", 60) + "(((((" + Repeat("(", 40) +
                              "1" + Repeat(")", 45) + Repeat(" END", 60) + " FROM DUAL";
    // 60 CASE levels and 45 parentheses make 105; neither kind alone passes 100, so this fails
    // only if both are counted together.
    EXPECT_NE(TranslateError(db.dialect, cases).find("nested more than 100 levels deep"), std::string::npos);
    // Inside a block: the same clear failure.
    const std::string block =
        TranslateError(db.dialect, "BEGIN KARVO.PKG_KARVO.SET_EMPRESA" + Repeat("(", 20000) + "1" +
                                       Repeat(")", 20000) + "; END;");
    EXPECT_NE(block.find("nested more than"), std::string::npos) << block.substr(0, 200);
    EXPECT_EQ(db.Value("SELECT " + Repeat("(", 20) + "2 || 1" + Repeat(")", 20) + " FROM DUAL"), "21");
}

// The operators +, - and || share one precedence and group from the left, while / binds tighter.
// One repetition therefore wraps the text so far in ORA_ADD, ORA_SUB and ORA_CONCAT, and the last
// operator becomes the outermost call.
TEST(HostileInput, LongOperatorChainsTranslateAndKeepOracleSemantics) {
    OracleDb db;
    // Folded into calls nested as deep as the chain is long: the text is built without recursion.
    const std::string chain = "SELECT 1" + Repeat(" + 1 - 2 / 1 || 1", 10000) + " FROM DUAL";
    const auto out = db.dialect.Translate(chain);
    ASSERT_EQ(out.size(), 1u);
    // Searching backwards from position 0 can match only there, so this tests the start of the
    // text.
    EXPECT_EQ(out[0].rfind("SELECT ORA_CONCAT(ORA_SUB(ORA_ADD(ORA_CONCAT(", 0), 0u);
    EXPECT_EQ(
        db.dialect.Translate("SELECT " + Repeat("CASE WHEN 1 = 1 THEN 'a' END || ", 10000) + "'z' FROM DUAL")
            .size(),
        1u);
    // Each repetition nests three calls, so the chain is 30000 deep: translation succeeds and the
    // engine refuses to run it.
    EXPECT_THROW(db.Run(chain), EDBEngineError); // the engine's own depth limit, not a crash
    // Short chains still give Oracle's results, left to right.
    EXPECT_EQ(db.Value("SELECT 20 - 2 - 3 + 1 FROM DUAL"), "16");
    // 100 / 5 is 20, / 2 is 10, * 3 is 30; grouping from the right would differ.
    EXPECT_EQ(db.Value("SELECT 100 / 5 / 2 * 3 FROM DUAL"), "30");
    // 1 || 2 is '12', which + 3 turns into 15; then 'b' is appended, NULL adds nothing, and 7 / 2
    // is worked out first as 3.5.
    EXPECT_EQ(db.Value("SELECT 1 || 2 + 3 || 'b' || NULL || 7 / 2 FROM DUAL"), "15b3.5");
    EXPECT_EQ(db.Value("SELECT -2 - -3 + CASE WHEN 1 = 1 THEN 10 END / 4 FROM DUAL"), "3.5");
}

TEST(HostileInput, StatementsCarryingIdentifiedNeverShowThePassword) {
    OracleDb db;
    // An unnamed result column could be named after its expression, password included, so the
    // fixed alias is checked.
    EXPECT_EQ(db.Columns("SET ROLE KARVO_USER IDENTIFIED BY Segredo1"),
              (std::vector<std::string>{"SET_ROLE"}));
    EXPECT_EQ(db.Run("SET ROLE KARVO_USER IDENTIFIED BY Segredo1"), (std::vector<Row>{{"1"}}));
    for (const char* sql : {
             "CREATE USER fulano IDENTIFIED BY Segredo2",
             "ALTER USER fulano IDENTIFIED BY \"Segredo2\"",
             "CREATE ROLE KARVO_USER IDENTIFIED BY Segredo2",
             "ALTER ROLE KARVO_USER IDENTIFIED BY Segredo2",
             "CREATE DATABASE LINK remoto CONNECT TO fulano IDENTIFIED BY Segredo2 USING 'x'",
             "SELECT 1 FROM DUAL IDENTIFIED BY Segredo2",
             "BEGIN SET ROLE KARVO_USER IDENTIFIED BY Segredo2; END;",
         }) {
        SCOPED_TRACE(sql);
        const std::string message = TranslateError(db.dialect, sql);
        // Requiring a message first keeps the next check from passing on an empty one.
        EXPECT_NE(message, "");
        EXPECT_EQ(message.find("Segredo2"), std::string::npos) << message;
    }
}

TEST(HostileInput, NumbersBeyondTheDeclaredPrecisionAreRefused) {
    OracleDb db;
    db.Run("CREATE TABLE KARVO_FIS.CTRC (ID NUMBER(10) PRIMARY KEY, NUMERO NUMBER(4), VALOR NUMBER(5,2), "
           "LIVRE NUMBER, GRANDE NUMBER(9, 0), TEXTO VARCHAR2(10))");
    const std::string oracleMessage =
        "ORA-01438: value larger than specified precision allowed for this column";
    const struct {
        const char* values;
        bool accepted;
    } cases[] = {
        {"1, 9999, 999.99, 1e30, 999999999, 'x'", true},
        {"2, -9999, -999.994, NULL, -999999999, NULL", true}, // rounds to the scale first, as Oracle does
        {"3, 10000, NULL, NULL, NULL, NULL", false},
        {"4, -10000, NULL, NULL, NULL, NULL", false},
        {"5, NULL, 999.996, NULL, NULL, NULL", false},
        {"6, NULL, 1000, NULL, NULL, NULL", false},
        {"7, NULL, NULL, NULL, 4294968297, NULL", false},
        {"8, NULL, NULL, NULL, 9223372036854775807, NULL", false},
        {"9, NULL, NULL, NULL, -9223372036854775808, NULL", false},
        {"10, '12345', NULL, NULL, NULL, NULL", false},
        {"12345678901, NULL, NULL, NULL, NULL, NULL", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values);
        const std::string insert = std::string("INSERT INTO KARVO_FIS.CTRC VALUES (") + c.values + ")";
        if (c.accepted) {
            EXPECT_NO_THROW(db.Run(insert));
            continue;
        }
        try {
            db.Run(insert);
            ADD_FAILURE() << "accepted";
        } catch (const EDBEngineError& e) {
            EXPECT_NE(std::string(e.what()).find(oracleMessage), std::string::npos) << e.what();
        }
    }
    // Updates are held to the limit as well: 999999999 * 10 has ten digits where nine are allowed.
    EXPECT_THROW(db.Run("UPDATE KARVO_FIS.CTRC SET GRANDE = GRANDE * 10 WHERE ID = 1"), EDBEngineError);
    // A column added later gets its own check, and 100 has one digit too many for NUMBER(2).
    EXPECT_THROW(db.Run("ALTER TABLE KARVO_FIS.CTRC ADD NOVO NUMBER(2)"
                        ";UPDATE KARVO_FIS.CTRC SET NOVO = 100"),
                 EDBEngineError);
    db.Run("UPDATE KARVO_FIS.CTRC SET NUMERO = NUMERO - 1 WHERE ID = 1");
    // Row 1 still holds its old GRANDE after the refused update, and none of the refused inserts
    // left a row.
    EXPECT_EQ(db.Run("SELECT ID, NUMERO, GRANDE FROM KARVO_FIS.CTRC ORDER BY ID"),
              (std::vector<Row>{{"1", "9998", "999999999"}, {"2", "-9999", "-999999999"}}));
}

} // namespace
} // namespace oracle::testing
