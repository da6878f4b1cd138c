// The dialect's cases, run on each engine: the product's Oracle SQL must mean the same on both.
#include "EngineFixture.h"
#include "db/Params.h"
#include "rtl/Exceptions.h"
#include "rtl/Variant.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The engine is the test parameter, and each test builds its own EngineDb from it, so the tables
// and sequences of one test are not met by the next. Expected results are written once for both
// engines, except for the lock message.
class DialectCases : public ::testing::TestWithParam<Engine> {};

TEST_P(DialectCases, BuiltinsMeanWhatTheyMeanInOracle) {
    SKIP_UNLESS_AVAILABLE(GetParam());
    EngineDb db(GetParam());
    struct Case {
        const char* expression;
        const char* expected;
    };
    // Several cases have a near miss that they rule out. 7 / 2 * 2 must go through 3.5 to give 7,
    // where integer division would give 3 * 2 = 6. The fourth argument of INSTR asks for the
    // second 'an' in 'banana', which starts at position 4, counted from 1. SUBSTR with -2 starts
    // two characters from the end, and a start past the end gives NULL. DECODE matches NULL with
    // NULL, unlike the = operator, and gives NULL when nothing matches and no default is listed.
    const Case cases[] = {
        {"NVL(NULL, 'x')", "x"},
        {"NVL2('a', 'set', 'unset')", "set"},
        {"NVL2(NULL, 'set', 'unset')", "unset"},
        {"DECODE(NULL, NULL, 'matched', 'missed')", "matched"},
        {"DECODE(2, 1, 'one', 2, 'two', 'other')", "two"},
        {"DECODE(3, 1, 'one', 2, 'two', 'other')", "other"},
        {"DECODE(3, 1, 'one')", "<null>"},
        {"SUBSTR('karvo', 2, 3)", "arv"},
        {"SUBSTR('karvo', -2)", "vo"},
        {"SUBSTR('karvo', 9)", "<null>"},
        {"INSTR('banana', 'an')", "2"},
        {"INSTR('banana', 'an', 1, 2)", "4"},
        {"'a' || NULL || 'b'", "ab"},
        {"'' || NULL", "<null>"},
        {"'total: ' || 7", "total: 7"},
        {"UPPER('ação é')", "AÇÃO É"},
        {"LOWER('ÇÃO')", "ção"},
        {"TO_CHAR(TO_DATE('31/12/2020 23:15', 'DD/MM/YYYY HH24:MI'), 'YYYY-MM-DD HH24:MI')",
         "2020-12-31 23:15"},
        {"TO_CHAR(TRUNC(TO_DATE('31/12/2020 23:15', 'DD/MM/YYYY HH24:MI')), 'DD/MM/YYYY HH24:MI')",
         "31/12/2020 00:00"},
        {"TO_CHAR(TO_DATE('31/12/2020', 'DD/MM/YYYY') + 1, 'DD/MM/YYYY')", "01/01/2021"},
        {"TO_DATE('10/01/2021', 'DD/MM/YYYY') - TO_DATE('01/01/2021', 'DD/MM/YYYY')", "9"},
        {"7 / 2 * 2", "7"},
        {"CASE WHEN 'Karvo' LIKE 'k%' THEN 'yes' ELSE 'no' END", "no"},
        {"CASE WHEN 'Karvo' LIKE 'K%' THEN 'yes' ELSE 'no' END", "yes"},
        {"CASE WHEN '' IS NULL THEN 'null' ELSE 'text' END", "null"},
        {"CHR(65) || CHR(231)", "Aç"},
        {"LENGTH(HEXTORAW('0A0b0C'))", "3"},
    };
    for (const Case& c : cases) {
        std::string actual;
        // An exception becomes the case's actual text, so an expression the engine rejects fails
        // only its own comparison and the remaining cases still run.
        try {
            actual = db.Value(std::string("SELECT ") + c.expression + " X FROM DUAL");
        } catch (const std::exception& e) {
            actual = std::string("error: ") + e.what();
        }
        EXPECT_EQ(actual, c.expected) << c.expression;
    }
}

// Row 1 gets its empty text from a literal in the SQL and row 2 from a bound parameter, because
// both ways of writing it must end up stored as NULL.
TEST_P(DialectCases, EmptyTextIsNullInOutAndInComparisons) {
    SKIP_UNLESS_AVAILABLE(GetParam());
    EngineDb db(GetParam());
    const std::string t = db.SchemaA() + ".NOTE";
    db.Run("CREATE TABLE " + t + " (ID NUMBER(9) PRIMARY KEY, TEXT VARCHAR2(20))");
    db.Run("INSERT INTO " + t + " (ID, TEXT) VALUES (1, '')");
    TParams params;
    params.CreateParam(ftString, "TEXT").SetAsString("");
    db.Run("INSERT INTO " + t + " (ID, TEXT) VALUES (2, :TEXT)", params);
    db.Run("INSERT INTO " + t + " (ID, TEXT) VALUES (3, 'x')");
    EXPECT_EQ(db.Rows("SELECT ID, TEXT FROM " + t + " ORDER BY ID"),
              (Rows{{"1", "<null>"}, {"2", "<null>"}, {"3", "x"}}));
    // A comparison with an empty text is a comparison with NULL, which is true for no row: not for
    // rows 1 and 2, which hold NULL, nor for 'x'. The same goes for the bound parameter below, so
    // only IS NULL finds the two rows.
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM " + t + " WHERE TEXT = ''"), "0");
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM " + t + " WHERE TEXT IS NULL"), "2");
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM " + t + " WHERE TEXT = :TEXT", params), "0");
}

TEST_P(DialectCases, NullsSortLastAscendingAndFirstDescending) {
    SKIP_UNLESS_AVAILABLE(GetParam());
    EngineDb db(GetParam());
    const std::string t = db.SchemaA() + ".SORTED";
    db.Run("CREATE TABLE " + t + " (N NUMBER(9))");
    db.Run("BEGIN INSERT INTO " + t + " (N) VALUES (2); INSERT INTO " + t +
           " (N) VALUES (NULL); INSERT INTO " + t + " (N) VALUES (1); END;");
    EXPECT_EQ(db.Rows("SELECT N FROM " + t + " ORDER BY N"), (Rows{{"1"}, {"2"}, {"<null>"}}));
    EXPECT_EQ(db.Rows("SELECT N FROM " + t + " ORDER BY N DESC"), (Rows{{"<null>"}, {"2"}, {"1"}}));
}

TEST_P(DialectCases, OuterJoinsKeepRowsWithoutPartner) {
    SKIP_UNLESS_AVAILABLE(GetParam());
    EngineDb db(GetParam());
    const std::string a = db.SchemaA() + ".BANK", b = db.SchemaB() + ".ACCOUNT";
    db.Run("CREATE TABLE " + a + " (ID NUMBER(9) PRIMARY KEY, NAME VARCHAR2(20))");
    db.Run("CREATE TABLE " + b + " (ID NUMBER(9) PRIMARY KEY, BANK_ID NUMBER(9))");
    db.Run("BEGIN INSERT INTO " + a + " VALUES (1, 'one'); INSERT INTO " + a +
           " VALUES (2, 'two'); INSERT INTO " + b + " VALUES (10, 1); END;");
    // The (+) stands on the account's side, so bank 2 is kept although no account names it; its
    // C.ID comes back NULL and NVL turns that into 0. The two tables lie in different schemas, so
    // the join crosses them as well.
    EXPECT_EQ(db.Rows("SELECT K.NAME, NVL(C.ID, 0) FROM " + a + " K, " + b +
                      " C WHERE K.ID = C.BANK_ID(+) ORDER BY K.ID"),
              (Rows{{"one", "10"}, {"two", "0"}}));
}

// The tables joined by a comma stay visible to the ON of every outer join after them, whatever the
// order of the FROM list.
TEST_P(DialectCases, OuterJoinsAfterACommaListSeeEveryTableBefore) {
    SKIP_UNLESS_AVAILABLE(GetParam());
    EngineDb db(GetParam());
    const std::string bank = db.SchemaA() + ".BANK", account = db.SchemaB() + ".ACCOUNT",
                      note = db.SchemaA() + ".NOTE";
    db.Run("CREATE TABLE " + bank + " (ID NUMBER(9) PRIMARY KEY, NAME VARCHAR2(20))");
    db.Run("CREATE TABLE " + account + " (ID NUMBER(9) PRIMARY KEY, BANK_ID NUMBER(9))");
    db.Run("CREATE TABLE " + note + " (ID NUMBER(9) PRIMARY KEY, ACCOUNT_ID NUMBER(9), BANK_ID NUMBER(9), " +
           "TEXT VARCHAR2(20))");
    // Accounts 10, 11 and 12 belong to banks 1, 2 and 3. Note 100 agrees with account 10 on bank
    // 1, but note 101 names account 12 together with bank 1, so it fits no joined pair. Its text
    // 'other bank' would show up if one of the two (+) conditions were dropped.
    db.Run("BEGIN INSERT INTO " + bank + " VALUES (1, 'one'); INSERT INTO " + bank + " VALUES (2, 'two'); " +
           "INSERT INTO " + bank + " VALUES (3, 'three'); INSERT INTO " + account + " VALUES (10, 1); " +
           "INSERT INTO " + account + " VALUES (11, 2); INSERT INTO " + account + " VALUES (12, 3); " +
           "INSERT INTO " + note + " VALUES (100, 10, 1, 'noted'); INSERT INTO " + note +
           " VALUES (101, 12, 1, 'other bank'); END;");
    const std::string k = bank + " K", c = account + " C", n = note + " N";
    // The queries read the same rows and vary the place of the optional table N and what its
    // conditions name. In the last one N.ACCOUNT_ID(+) = 10 compares with a constant but still
    // belongs to the join: as an ordinary filter it would remove banks 2 and 3, whose N columns
    // are NULL.
    const struct {
        const char* what;
        std::string sql;
        Rows rows;
    } cases[] = {
        {"outer join on the last table, naming both before it; a filter on the first",
         "SELECT K.NAME, C.ID, N.TEXT FROM " + k + ", " + c + ", " + n +
             " WHERE K.NAME <> 'two' AND C.BANK_ID = K.ID AND N.ACCOUNT_ID(+) = C.ID AND N.BANK_ID(+) = K.ID "
             "ORDER BY K.ID",
         {{"one", "10", "noted"}, {"three", "12", "<null>"}}},
        {"optional table listed first",
         "SELECT K.NAME, C.ID, N.TEXT FROM " + n + ", " + k + ", " + c +
             " WHERE N.ACCOUNT_ID(+) = C.ID AND N.BANK_ID(+) = K.ID AND C.BANK_ID = K.ID ORDER BY K.ID",
         {{"one", "10", "noted"}, {"two", "11", "<null>"}, {"three", "12", "<null>"}}},
        {"optional table between the two it names",
         "SELECT K.NAME, C.ID, N.TEXT FROM " + k + ", " + n + ", " + c +
             " WHERE N.BANK_ID(+) = K.ID AND N.ACCOUNT_ID(+) = C.ID AND C.BANK_ID = K.ID AND K.ID < 3 "
             "ORDER BY K.ID",
         {{"one", "10", "noted"}, {"two", "11", "<null>"}}},
        {"a comma-joined table after the outer join",
         "SELECT K.NAME, N.TEXT, C.ID FROM " + k + ", " + n + ", " + c +
             " WHERE N.BANK_ID(+) = K.ID AND N.ACCOUNT_ID(+) = 10 AND C.BANK_ID = K.ID ORDER BY K.ID",
         {{"one", "noted", "10"}, {"two", "<null>", "11"}, {"three", "<null>", "12"}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(db.Rows(each.sql), each.rows);
    }
}

// NUMBER(p) columns reach the data layer as integers without a detour through Variants, on every
// engine; a column with decimals does not.
TEST_P(DialectCases, IntegerColumnsAreReadAsIntegers) {
    SKIP_UNLESS_AVAILABLE(GetParam());
    EngineDb db(GetParam());
    const std::string t = db.SchemaA() + ".AMOUNTS";
    db.Run("CREATE TABLE " + t + " (A NUMBER(4), B NUMBER(9), C NUMBER(10), D NUMBER(18), E NUMBER(10,2))");
    // Two values sit at edges: 2147483648 is one more than a signed 32-bit integer holds, and
    // 999999999999999999 has more digits than a double keeps exactly, so a reading through either
    // type would change them.
    db.Run("INSERT INTO " + t + " VALUES (-12, 123456789, 2147483648, 999999999999999999, 5.25)");
    auto cursor = db.Db().Execute("SELECT A, B, C, D, E FROM " + t, TParams());
    ASSERT_TRUE(cursor->Next());
    const int64_t expected[] = {-12, 123456789, 2147483648LL, 999999999999999999LL};
    for (int i = 0; i < 4; ++i) {
        int64_t value = 0;
        EXPECT_TRUE(cursor->ReadInt64(i, value)) << cursor->ColumnName(i);
        EXPECT_EQ(value, expected[i]) << cursor->ColumnName(i);
    }
    int64_t integer = 0;
    double real = 0;
    // Column 4 is NUMBER(10,2), so ReadInt64 must refuse it by returning false rather than cut
    // 5.25 to 5. The value has an exact binary form (5 + 1/4), so the double can be compared with
    // plain equality.
    EXPECT_FALSE(cursor->ReadInt64(4, integer));
    EXPECT_TRUE(cursor->ReadDouble(4, real));
    EXPECT_EQ(real, 5.25);
}

TEST_P(DialectCases, SequenceValueTakenByARolledBackTransactionIsNeverGivenAgain) {
    SKIP_UNLESS_AVAILABLE(GetParam());
    EngineDb db(GetParam());
    const std::string seq = db.SchemaA() + ".SQ_NOTE";
    db.Run("CREATE SEQUENCE " + seq + " START WITH 5 INCREMENT BY 1 NOCACHE");
    // The value 5 is taken inside the transaction, and the rollback must not return it to the
    // sequence. A sequence that followed the transaction would give 5 again below instead of 6.
    db.Db().StartTransaction();
    EXPECT_EQ(db.Value("SELECT " + seq + ".NEXTVAL FROM DUAL"), "5");
    db.Db().Rollback();
    EXPECT_EQ(db.Value("SELECT " + seq + ".NEXTVAL FROM DUAL"), "6");
}

TEST_P(DialectCases, FailingStatementInACrossSchemaTransactionLeavesNothingAfterRollback) {
    SKIP_UNLESS_AVAILABLE(GetParam());
    EngineDb db(GetParam());
    const std::string a = db.SchemaA() + ".HEAD", b = db.SchemaB() + ".LINE";
    db.Run("CREATE TABLE " + a + " (ID NUMBER(9) PRIMARY KEY)");
    db.Run("CREATE TABLE " + b + " (ID NUMBER(9) PRIMARY KEY, AMOUNT NUMBER(5,2) NOT NULL)");
    db.Db().StartTransaction();
    db.Run("INSERT INTO " + a + " (ID) VALUES (1)");
    EXPECT_NE(ErrorOf([&] { db.Run("INSERT INTO " + b + " (ID, AMOUNT) VALUES (1, NULL)"); }), "");
    // As in Oracle, the failure undid only its own statement: the transaction goes on.
    db.Run("INSERT INTO " + b + " (ID, AMOUNT) VALUES (2, 1.5)");
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM " + a), "1");
    db.Db().Rollback();
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM " + a), "0");
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM " + b), "0");

    // A block is all or nothing: the second schema's failure takes the first one's insert back.
    EXPECT_NE(ErrorOf([&] {
                  // NUMBER(5,2) leaves three digits before the decimal point, at most 999.99, so
                  // 12345.6 makes the second insert fail. No explicit transaction is open here, so
                  // the block itself must undo the insert of 7.
                  db.Run("BEGIN INSERT INTO " + a + " (ID) VALUES (7); INSERT INTO " + b +
                         " (ID, AMOUNT) VALUES (7, 12345.6); END;");
              }),
              "");
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM " + a), "0");
}

TEST_P(DialectCases, LockWaitEndsWithTheDatabaseMessage) {
    SKIP_UNLESS_AVAILABLE(GetParam());
    EngineDb db(GetParam());
    const std::string t = db.SchemaA() + ".LOCKED";
    db.Run("CREATE TABLE " + t + " (ID NUMBER(9) PRIMARY KEY, NAME VARCHAR2(20))");
    db.Run("INSERT INTO " + t + " (ID, NAME) VALUES (1, 'first')");
    // `other` is declared after `db` and so is destroyed first: its connection goes before the
    // fixture drops the schemas or removes the file.
    auto other = db.Connect();
    db.Db().StartTransaction();
    db.Run("UPDATE " + t + " SET NAME = 'mine' WHERE ID = 1");
    // Both connections are used from this one thread, so the holder of the lock cannot commit
    // while the other waits. The wait ends through the LOCK TIMEOUT that EngineDb::Connect sets;
    // without a limit this call could block for good.
    const std::string error =
        ErrorOf([&] { other->Execute("UPDATE " + t + " SET NAME = 'theirs' WHERE ID = 1", TParams()); });
    EXPECT_EQ(error, GetParam() == Engine::PostgreSql ? "canceling statement due to lock timeout"
                                                      : "database is locked");
    db.Db().Commit();
    EXPECT_EQ(db.Value("SELECT NAME FROM " + t), "mine");
}

// Oracle's rules where the engines' own differ, each a case that must hold on both engines.
TEST_P(DialectCases, OracleRulesHoldWhereTheEnginesDiffer) {
    SKIP_UNLESS_AVAILABLE(GetParam());
    EngineDb db(GetParam());
    const std::string t = db.SchemaA() + ".RULES";
    db.Run("CREATE TABLE " + t +
           " (ID NUMBER(9) PRIMARY KEY, NAME VARCHAR2(5), CODE CHAR(4), BIG NUMBER(18))");
    db.Run("INSERT INTO " + t + " (ID, NAME, CODE, BIG) VALUES (1, 'ab', 'ab', 123456789012345678)");
    // Each case's result as text, or the error it raised.
    const auto result = [](const std::function<std::string()>& work) {
        try {
            return work();
        } catch (const std::exception& e) {
            return std::string("error: ") + e.what();
        }
    };
    // An Oracle error code such as ORA-12899 is nine characters long, so the cut keeps the code
    // and drops the wording after it. A statement that succeeds yields an empty text, which
    // matches no expected code.
    const auto error = [&](const std::string& sql) { return ErrorOf([&] { db.Run(sql); }).substr(0, 9); };
    const auto value = [&](const std::string& sql) { return result([&] { return db.Value(sql); }); };
    const auto names = [&](const std::string& sql) {
        return result([&] {
            auto cursor = db.Db().Execute(sql, TParams());
            std::string names;
            for (int i = 0; i < cursor->ColumnCount(); ++i)
                names += cursor->ColumnName(i) + "|";
            return names;
        });
    };
    // The column type is asked for before Next moves to the first row, and the value is then read
    // as that type. The prefix checks the type and the digits check the value: 123456789012345678
    // would lose its last digits if it passed through a double.
    const auto typed = [&](const std::string& sql) {
        return result([&] {
            auto cursor = db.Db().Execute(sql, TParams());
            const DbColumnType type = cursor->ColumnType(0, DbTypeFrom::AllRows);
            cursor->Next();
            return std::string(type.type == ftLargeint ? "integer " : "other ") +
                   VarToStr(cursor->ValueAs(0, type.type));
        });
    };
    const auto touched = [&](const std::string& sql) {
        return result([&] {
            db.Run(sql);
            return std::to_string(db.Db().RowsAffected());
        });
    };
    std::string chain = "0", days = "TO_DATE('01/01/2021', 'DD/MM/YYYY')",
                nulls = "1"; // 0 + 1 - 2 + ... - 60
    // The terms of chain pair up as 1 - 2, 3 - 4 and so on, 30 pairs of -1 each, which gives -30.
    // days adds 60 single days, so subtracting the start date later leaves 60. nulls gets its one
    // NULL at step 30 and must stay NULL through the 30 additions after it.
    for (int i = 1; i <= 60; ++i) {
        chain += (i % 2 ? " + " : " - ") + std::to_string(i);
        days += " + 1";
        nulls += i == 30 ? " + NULL" : " + 1";
    }
    // The calls in the list run in order while the array is built, so the statements have all run
    // before the first comparison. The rejected writes come first and must leave the one row as it
    // was, because later cases still look for CODE 'ab' and its padded form.
    const struct {
        const char* rule;
        std::string actual, expected;
    } cases[] = {
        {"a text longer than its VARCHAR2 column",
         error("INSERT INTO " + t + " (ID, NAME) VALUES (2, 'abcdef')"), "ORA-12899"},
        {"the same written by an update", error("UPDATE " + t + " SET NAME = 'abcdef'"), "ORA-12899"},
        {"a text longer than its CHAR column", error("UPDATE " + t + " SET CODE = 'abcde'"), "ORA-12899"},
        {"CHAR padded with blanks", value("SELECT CODE || '|' FROM " + t), "ab  |"},
        {"CHAR compared without its blanks", value("SELECT COUNT(*) FROM " + t + " WHERE CODE = 'ab'"), "1"},
        {"NUMBER(18) read back as an exact integer", typed("SELECT BIG FROM " + t),
         "integer 123456789012345678"},
        {"the harmless update of DUAL touches its row", touched("UPDATE DUAL SET DUMMY = DUMMY"), "1"},
        {"DUAL unchanged", value("SELECT DUMMY FROM DUAL"), "X"},
        {"expression columns named as Oracle names them",
         names("SELECT ID, 1 + 2, NVL(NAME, 'x'), COUNT(*), ID AS K FROM " + t + " GROUP BY ID, NAME"),
         "ID|1+2|NVL(NAME,'X')|COUNT(*)|K|"},
        {"DROP SEQUENCE of a missing sequence", error("DROP SEQUENCE " + db.SchemaA() + ".MISSING"),
         "ORA-02289"},
        {"a long chain of + and -", value("SELECT " + chain + " FROM DUAL"), "-30"},
        {"a long chain of days", value("SELECT " + days + " - TO_DATE('01/01/2021', 'DD/MM/YYYY') FROM DUAL"),
         "60"},
        {"a long chain through a NULL", value("SELECT " + nulls + " FROM DUAL"), "<null>"},
        {"expression columns beside a star", names("SELECT R.*, 1 + 2 FROM " + t + " R"),
         "ID|NAME|CODE|BIG|1+2|"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.rule;
}

// TEST_P only defines the tests; this line supplies the engines they run with.
INSTANTIATE_FOR_EACH_ENGINE(DialectCases);

} // namespace
