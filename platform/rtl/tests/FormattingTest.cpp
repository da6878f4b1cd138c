/*
 * Pins down how numbers and dates become text and how text is read back. The expected values rest
 * on a decimal comma, a point between thousands and dates in day/month/year order. Failures are
 * checked as EConvertError, in one case down to the wording.
 */
#include "rtl/Formatting.h"
#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include <gtest/gtest.h>

// Halves round away from zero (0.125 gives 0,13 and 2.5 gives 3), and a value that rounds to zero
// loses its minus sign.
TEST(FormatFloat, ProductMasksWithHostSeparators) {
    struct Case {
        const char* mask;
        double value;
        const char* expected;
    } cases[] = {
        {"0.00", 1234.5, "1234,50"},
        {"0.00", 0.125, "0,13"},
        {"0.00", -0.001, "0,00"},
        {"0.00", -2.5, "-2,50"},
        {"0.0", 17.04, "17,0"},
        {"0.0", 12.25, "12,3"},
        {"0", 2.5, "3"},
        {"0", 0, "0"},
        {"000000", 42, "000042"},
        {"000000", 1234567, "1234567"},
        {"Total:,0", 1234567, "Total:1.234.567"},
        {"Total:,0", 0, "Total:0"},
        {"#,##0.00", 1234.5, "1.234,50"},
        {"0.##", 1.5, "1,5"},
        {"0.00;(0.00)", -3, "(3,00)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected) << c.mask << " " << c.value;
}

TEST(FormatDateTime, ShortDateAndMinutesAfterHours) {
    const TDateTime dt = EncodeDateTime(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(DateToStr(dt), "05/03/2024");
    // The first mm is the month, 03; the second follows hh and so means minutes, 07.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:mm:ss", dt), "05/03/2024 14:07:09");
    EXPECT_EQ(FormatDateTime("d/m/yy", dt), "5/3/24");
    // At midnight DateTimeToStr leaves the time out.
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 5)), "05/03/2024");
    EXPECT_EQ(DateTimeToStr(dt), "05/03/2024 14:07:09");
}

TEST(DateTime, EpochIsDecember30th1899) {
    EXPECT_EQ(EncodeDate(1899, 12, 30).Value, 0);
    EXPECT_EQ(EncodeDate(2024, 3, 5).Value, 45356);
    // The fraction 0.75 is three quarters of a day, hence 18 hours.
    const auto p = DecodeDateTime(TDateTime(45356.75));
    EXPECT_EQ(p.Year, 2024);
    EXPECT_EQ(p.Hour, 18);
}

TEST(Conversions, TextToNumbersAndDatesFailLikeTheOriginal) {
    EXPECT_EQ(StrToFloat("12,5"), 12.5);
    EXPECT_EQ(StrToInt(" 42"), 42);
    EXPECT_EQ(StrToDate("31/12/2024"), EncodeDate(2024, 12, 31));
    EXPECT_EQ(StrToDate("1/2/24"), EncodeDate(2024, 2, 1));
    try {
        // Thousands separators are refused on input, though FormatFloat can write them.
        StrToFloat("1.234,5");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'1.234,5' is not a valid floating point value");
    }
    EXPECT_THROW(StrToInt("12a"), EConvertError);
    EXPECT_THROW(StrToDate("31/02/2024"), EConvertError);
    EXPECT_THROW(StrToDate("2024-12-31"), EConvertError);
    EXPECT_EQ(StrToIntDef("x", 1), 1);
}
