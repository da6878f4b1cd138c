// The Oracle built-in functions on SQLite, through SELECT ... FROM DUAL.
#include "SqliteFixture.h"
#include "db/oracle/OracleDateText.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include <gtest/gtest.h>

namespace oracle::testing {
namespace {

struct ExpressionCase {
    const char* expression;
    const char* value; // "<null>" for NULL
};

// Runs each expression in a SELECT of its own and compares the result as text, so 3.5 and '3.5'
// look alike here. A mismatch does not stop the loop, and the trace names the expression that
// failed.
void ExpectValues(OracleDb& db, std::initializer_list<ExpressionCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(db.Value(std::string("SELECT ") + c.expression + " FROM DUAL"), c.value);
    }
}

// An empty string counts as NULL: NVL('', 0) gives 0, and a function whose result is empty gives
// NULL. Concatenation instead skips NULL operands, so NULL || 'x' || NULL is x, and only a wholly
// empty result is NULL. The last two cases use huge numbers: a start of 1e300 lies past the end of
// the text, and a padding length of 1e12 stops at 32767 characters.
TEST(Builtins, NullAndEmptyTextAreTheSame) {
    OracleDb db;
    ExpectValues(db, {
                         {"NVL(NULL, 'b')", "b"},
                         {"NVL('', 0)", "0"},
                         {"NVL('a', 'b')", "a"},
                         {"NVL2(NULL, 'sim', 'não')", "não"},
                         {"NVL2(0, 'sim', 'não')", "sim"},
                         {"SUBSTR('abc', 5)", "<null>"},
                         {"TRIM('   ')", "<null>"},
                         {"REPLACE('aaa', 'a')", "<null>"},
                         {"UPPER('')", "<null>"},
                         {"LENGTH('')", "<null>"},
                         {"'' || ''", "<null>"},
                         {"NULL || 'x' || NULL", "x"},
                         {"DECODE(ZEROBLOB(0), NULL, 'nulo', 'outro')", "nulo"},
                         {"SUBSTR('abc', 1e300)", "<null>"},
                         {"LENGTH(LPAD('a', 1e12))", "32767"},
                     });
}

// DECODE compares its first argument with the search values in turn; a single argument left after
// the pairs is the default, and without one an unmatched value gives NULL. Unlike the = operator,
// NULL matches NULL here. Text '1' matches the number 1, and so does 1.0.
TEST(Builtins, DecodeMatchesNullWithNullAndNumbersWithNumericText) {
    OracleDb db;
    ExpectValues(db, {
                         {"DECODE(NULL, NULL, 'nulo', 'outro')", "nulo"},
                         {"DECODE('', NULL, 'nulo', 'outro')", "nulo"},
                         {"DECODE(1, NULL, 'nulo', 'outro')", "outro"},
                         {"DECODE('CH', 'CO', 'Cobrança', 'CH', 'Cheque-Pré', 'Cartão')", "Cheque-Pré"},
                         {"DECODE('ZZ', 'CO', 'Cobrança', 'Cartão')", "Cartão"},
                         {"DECODE(2, 1, 'Sim', 0, 'Não')", "<null>"},
                         {"DECODE('1', 1, 'Sim', 0, 'Não')", "Sim"},
                         {"DECODE(1.0, 1, 'Sim', 'Não')", "Sim"},
                         {"DECODE(NVL(NULL, 0), 0, 'todos', 'um')", "todos"},
                     });
    // A value and one more argument make no search and result pair, so the call must fail rather
    // than give NULL.
    EXPECT_THROW(db.Value("SELECT DECODE(1, 2) FROM DUAL"), EDBEngineError);
}

// The accented letters take two bytes in UTF-8, so counting bytes would shift these results. In
// 'Descrição' the ç is character 7 of 9, which both 7 and -3 reach; a start of 0 acts as 1. In
// 'ação ação' the text 'ção' starts at 2 and 7. A negative INSTR start counts from the end and
// searches backwards: -4 is character 6, so the match at 7 is passed over and 2 is found.
TEST(Builtins, TextFunctionsCountCharactersNotBytes) {
    OracleDb db;
    ExpectValues(db, {
                         {"SUBSTR('Descrição', 0, 4)", "Desc"},
                         {"SUBSTR('Descrição', 7)", "ção"},
                         {"SUBSTR('Descrição', -3)", "ção"},
                         {"SUBSTR('Descrição', -3, 2)", "çã"},
                         {"SUBSTR('abc', 2, 0)", "<null>"},
                         {"SUBSTR('abc', -5)", "<null>"},
                         {"SUBSTR(12345, 2, 3)", "234"},
                         {"INSTR('ação ação', 'ção')", "2"},
                         {"INSTR('ação ação', 'ção', 1, 2)", "7"},
                         {"INSTR('ação ação', 'ção', -1)", "7"},
                         {"INSTR('ação ação', 'ção', -4)", "2"},
                         {"INSTR('abc', 'x')", "0"},
                         {"UPPER('ação é Ótima')", "AÇÃO É ÓTIMA"},
                         {"LOWER('AÇÃO É ÓTIMA')", "ação é ótima"},
                         {"LPAD('7', 4, '0')", "0007"},
                         {"LPAD('ação', 2)", "aç"},
                         {"RPAD('ab', 5, 'xy')", "abxyx"},
                         {"LTRIM('xxabcx', 'x')", "abcx"},
                         {"TRIM('  a b  ')", "a b"},
                         {"REPLACE('a-b-c', '-', '/')", "a/b/c"},
                     });
}

// Reading is lenient: separators may differ from the mask, leading zeros may be missing, and a
// time left out becomes midnight. With RR the year 24 reads as 2024, and 01:02 PM is stored as
// 13:02. When writing, FM drops leading zeros, quoted mask text is copied, and midnight shows as
// 12AM. TRUNC cuts to the day, or with 'MM' to the first of the month.
TEST(Builtins, DatesAreReadWithOracleLeniencyAndStoredAsText) {
    OracleDb db;
    ExpectValues(
        db, {
                {"TO_DATE('31/12/2024', 'DD-MM-YYYY')", "2024-12-31 00:00:00"},
                {"TO_DATE('1/2/2024', 'DD/MM/YYYY')", "2024-02-01 00:00:00"},
                {"TO_DATE('31/12/2024 13:45:10', 'DD/MM/YYYY HH24:MI:SS')", "2024-12-31 13:45:10"},
                {"TO_DATE('31/12/2024', 'DD/MM/YYYY HH24:MI:SS')", "2024-12-31 00:00:00"},
                {"TO_DATE('20240229', 'YYYYMMDD')", "2024-02-29 00:00:00"},
                {"TO_DATE('05/03/24 01:02 PM', 'DD/MM/RR HH:MI AM')", "2024-03-05 13:02:00"},
                {"TO_DATE('2024-12-31 08:00:00')", "2024-12-31 08:00:00"},
                {"TO_DATE('', 'DD/MM/YYYY')", "<null>"},
                {"TO_CHAR(TO_DATE('05/03/2024 07:08:09', 'DD/MM/YYYY HH24:MI:SS'), 'DD/MM/YYYY HH24:MI:SS')",
                 "05/03/2024 07:08:09"},
                {"TO_CHAR(TO_DATE('05/03/2024', 'DD/MM/YYYY'), 'YYYYMMDD')", "20240305"},
                {"TO_CHAR(TO_DATE('05/03/2024', 'DD/MM/YYYY'), 'FMDD/MM/YYYY \"às\" HH12AM')",
                 "5/3/2024 às 12AM"},
                {"TRUNC(TO_DATE('31/12/2024 23:59:59', 'DD/MM/YYYY HH24:MI:SS'))", "2024-12-31 00:00:00"},
                {"TRUNC(TO_DATE('31/12/2024', 'DD/MM/YYYY'), 'MM')", "2024-12-01 00:00:00"},
            });
    // Each bad text must report its own code, since a day outside 1 to 31 (32/12) and a day its
    // month lacks (31/02) are different errors. Text left over after the mask and letters where
    // digits belong are told apart too. In the last pair the text is a valid date and the mask is
    // what gets refused.
    for (const auto& [expression, error] : {std::pair{"TO_DATE('32/12/2024', 'DD/MM/YYYY')", "ORA-01847"},
                                            std::pair{"TO_DATE('31/13/2024', 'DD/MM/YYYY')", "ORA-01843"},
                                            std::pair{"TO_DATE('31/02/2024', 'DD/MM/YYYY')", "ORA-01839"},
                                            std::pair{"TO_DATE('31/12/2024x', 'DD/MM/YYYY')", "ORA-01830"},
                                            std::pair{"TO_DATE('ab/12/2024', 'DD/MM/YYYY')", "ORA-01858"},
                                            std::pair{"TO_DATE('01/01/2024', 'DD/MON/YYYY')", "ORA-01821"}}) {
        SCOPED_TRACE(expression);
        try {
            db.Value(std::string("SELECT ") + expression + " FROM DUAL");
            // This records a failure without throwing, so the catch below does not swallow it; it
            // is reached only when the query succeeded.
            ADD_FAILURE() << "no error";
        } catch (const EDBEngineError& e) {
            EXPECT_NE(std::string(e.what()).find(error), std::string::npos) << e.what();
        }
    }
}

// A mask without FM reserves one column for the sign: 15 under '9999' is padded to five
// characters, and 12345 under '999' overflows into four # signs. A 0 in the mask forces a digit
// where a 9 leaves a blank, so 0.5 is '  .50' under '9.99' and ' 0.50' under '0.99'. TRUNC cuts
// towards zero, and a negative place clears digits left of the point. TRUNC(1.15, 2) is there
// because 1.15 * 100 falls just below 115 in binary floating point, and a plain cut would give
// 1.14.
TEST(Builtins, NumbersFormatAndTruncateAsOracleDoes) {
    OracleDb db;
    ExpectValues(db, {
                         {"TO_CHAR(15)", "15"},
                         {"TO_CHAR(1.50)", "1.5"},
                         {"TO_CHAR(-0.25)", "-.25"},
                         {"TO_CHAR(15, '9999')", "   15"},
                         {"TO_CHAR(15, 'FM9999')", "15"},
                         {"TO_CHAR(-15, '9999')", "  -15"},
                         {"TO_CHAR(5102.5, '0000.0')", " 5102.5"},
                         {"TO_CHAR(5102, 'FM0000.0')", "5102.0"},
                         {"TO_CHAR(12, '0000')", " 0012"},
                         {"TO_CHAR(1234567.891, '9,999,999.99')", " 1,234,567.89"},
                         {"TO_CHAR(12.5, '9,999.00')", "    12.50"},
                         {"TO_CHAR(0.5, '9.99')", "  .50"},
                         {"TO_CHAR(0.5, '0.99')", " 0.50"},
                         {"TO_CHAR(1.5, 'FM9.99')", "1.5"},
                         {"TO_CHAR(12345, '999')", "####"},
                         {"TRUNC(15.79)", "15"},
                         {"TRUNC(15.79, 1)", "15.7"},
                         {"TRUNC(-15.79)", "-15"},
                         {"TRUNC(1.15, 2)", "1.15"},
                         {"TRUNC(1599, -2)", "1500"},
                         {"TO_NUMBER(' 12.5 ')", "12.5"},
                     });
    try {
        db.Value("SELECT TO_NUMBER('12,5x') FROM DUAL");
        ADD_FAILURE() << "no error";
    } catch (const EDBEngineError& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-01722"), std::string::npos) << e.what();
    }
}

// Division keeps its fraction, so 7 / 2 is 3.5, and subtraction groups from the left: 10 - 2 - 3
// is 5, not 11. Adding 1 to the largest 64-bit integer moves to floating point instead of wrapping
// round. With dates the unit is the day: 1 / 24 adds an hour, 1 March 2024 minus 1 is the leap
// day, and noon on 2 January minus midnight on 1 January is 1.5.
TEST(Builtins, ArithmeticFollowsOracleForNumbersAndDates) {
    OracleDb db;
    ExpectValues(
        db, {
                {"7 / 2", "3.5"},
                {"6 / 3", "2"},
                {"- 2 * 3 + 10 / 4", "-3.5"},
                {"10 - 2 - 3", "5"},
                {"'5' + 1", "6"},
                {"NULL + 1", "<null>"},
                {"CASE WHEN 1 = 1 THEN 10 END - 1", "9"},
                {"9223372036854775807 + 1", "9.22337203685478e+18"},
                {"TO_DATE('31/12/2024', 'DD/MM/YYYY') + 1", "2025-01-01 00:00:00"},
                {"1 + TO_DATE('31/12/2024', 'DD/MM/YYYY')", "2025-01-01 00:00:00"},
                {"TO_DATE('01/03/2024', 'DD/MM/YYYY') - 1", "2024-02-29 00:00:00"},
                {"TO_DATE('31/12/2024', 'DD/MM/YYYY') + 1 / 24", "2024-12-31 01:00:00"},
                {"TO_DATE('02/01/2024 12:00', 'DD/MM/YYYY HH24:MI') - TO_DATE('01/01/2024', 'DD/MM/YYYY')",
                 "1.5"},
            });
    // Division by zero, text that is no number and the sum of two dates must fail with Oracle's
    // codes rather than yield NULL or some number.
    for (const auto& [expression, error] :
         {std::pair{"1 / 0", "ORA-01476"}, std::pair{"'x' + 1", "ORA-01722"},
          std::pair{"SYSDATE + SYSDATE", "ORA-00975"}}) {
        SCOPED_TRACE(expression);
        try {
            db.Value(std::string("SELECT ") + expression + " FROM DUAL");
            ADD_FAILURE() << "no error";
        } catch (const EDBEngineError& e) {
            EXPECT_NE(std::string(e.what()).find(error), std::string::npos) << e.what();
        }
    }
    // Signs and SYSDATE must also work inside a DEFAULT clause. The first insert stores -2 * -3 =
    // 6 in N; the second leaves N out and gets the default -1, which sorts first.
    db.Run("CREATE TABLE T_DEFAULT (N NUMBER(5) DEFAULT -1, D DATE DEFAULT SYSDATE)");
    db.Run("INSERT INTO T_DEFAULT (N) VALUES (-2 * -3)");
    db.Run("INSERT INTO T_DEFAULT (D) VALUES (NULL)");
    EXPECT_EQ(db.Run("SELECT N FROM T_DEFAULT ORDER BY N"), (std::vector<Row>{{"-1"}, {"6"}}));
}

// SYSDATE reads the server clock: the machine's clock moved by the offset.
TEST(Builtins, SysdateFollowsTheServerClockOffset) {
    OracleDb db;
    // Gives the date that lies the given number of days from now, in the form of the first ten
    // characters of a stored date.
    const auto dayText = [](double days) {
        const DateParts p = DecodeDateTime(TDateTime(Now().Value + days));
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", p.Year, p.Month, p.Day);
        return std::string(buf);
    };
    // The offset is counted in days and belongs to the class, not to one connection, so it reaches
    // every later test until it is set back to 0.
    OracleDialect::SetServerClockOffset(3);
    const std::string before = dayText(3);
    const std::string sysdate = db.Value("SELECT SYSDATE \"Data\" FROM DUAL");
    const std::string after = dayText(3);
    OracleDialect::SetServerClockOffset(0);
    // Midnight may pass between the clock readings, so the day computed before the query and the
    // one computed after it are both accepted.
    EXPECT_TRUE(sysdate.substr(0, 10) == before || sysdate.substr(0, 10) == after) << sysdate;
    // A stored date is 19 characters, such as 2024-12-31 08:05:09, with no fraction of a second.
    EXPECT_EQ(sysdate.size(), 19u);
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM DUAL WHERE TRUNC(SYSDATE) <= SYSDATE"), "1");
}

} // namespace
} // namespace oracle::testing

namespace oracle::testing {
namespace {

// The stored form must survive a round trip and nothing doubtful may be read: a day-first date, 30
// February, hour 24, minute 60, year 0 and a stray letter are all refused.
TEST(DateText, BindsAndReadsDatesInTheStoredForm) {
    EXPECT_EQ(DateTimeToText(EncodeDateTime(2024, 12, 31, 8, 5, 9)), "2024-12-31 08:05:09");
    // Writing rounds to the nearest second: 59.6 seconds becomes 60, which carries through minute,
    // hour and day into 1 March.
    EXPECT_EQ(DateTimeToText(EncodeDateTime(2024, 2, 29, 23, 59, 59, 600)), "2024-03-01 00:00:00");
    TDateTime read;
    ASSERT_TRUE(TextToDateTime("2024-12-31 08:05:09", read));
    EXPECT_EQ(DateTimeToText(read), "2024-12-31 08:05:09");
    // A date without a time reads as midnight.
    ASSERT_TRUE(TextToDateTime("2024-12-31", read));
    EXPECT_EQ(read, EncodeDate(2024, 12, 31));
    EXPECT_FALSE(TextToDateTime("31/12/2024", read));
    EXPECT_FALSE(TextToDateTime("2024-02-30 00:00:00", read));
    for (const char* bad : {"2023-02-29 10:00:00", "2024-12-31 24:00:00", "2024-12-31 23:60:00",
                            "2024-1a-31 00:00:00", "0000-01-01 00:00:00", "2024-12-31 08:05:0x"})
        EXPECT_FALSE(TextToDateTime(bad, read)) << bad;
    // The stored form and the other accepted forms read the same instant.
    TDateTime other;
    // A T between date and time, a fraction of a second, missing seconds or a missing time are
    // also read. The .250 is dropped, so the values compare exactly equal.
    for (const auto& [stored, form] : {std::pair{"2024-12-31 08:05:09", "2024-12-31T08:05:09.250"},
                                       {"0001-01-01 00:00:00", "0001-01-01"},
                                       {"2024-02-29 23:59:00", "2024-02-29 23:59"}}) {
        // A failed read ends the test here, because the comparison below would otherwise use a
        // value left from an earlier round.
        ASSERT_TRUE(TextToDateTime(stored, read)) << stored;
        ASSERT_TRUE(TextToDateTime(form, other)) << form;
        EXPECT_EQ(read.Value, other.Value) << stored;
    }
}

} // namespace
} // namespace oracle::testing
