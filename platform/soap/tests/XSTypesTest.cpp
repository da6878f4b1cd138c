// Decimal, date-time and base64 values.
#include "soap/XSTypes.h"
#include "rtl/Exceptions.h"
#include <gtest/gtest.h>

// Text equality rules out any pass through binary numbers: the last accepted value has 29
// significant digits, more than a double or a 64-bit integer can hold.
TEST(XSTypes, DecimalKeepsItsExactText) {
    for (const char* ok : {"0", "-12.50", "+3", ".5", "12345678901234567890.123456789"}) {
        TXSDecimal d(ok);
        EXPECT_EQ(d.DecimalString(), ok);
    }
    for (const char* bad : {"", "1e5", "1,5", "--1", ".", "NaN", "1.2.3"})
        EXPECT_THROW(TXSDecimal{bad}, EConvertError) << bad;
}

TEST(XSTypes, DateTimeKeepsFractionAndZone) {
    for (const char* ok :
         {"2024-02-29T23:59:58", "2024-01-05T08:00:00.1234567-03:00", "2024-01-05T08:00:00Z"})
        EXPECT_EQ(TXSDateTime(ok).NativeToXS(), ok);
    // In order: a leap day in a common year, a date with no time, an hour past 23, and a zone
    // offset with no minutes.
    for (const char* bad :
         {"2023-02-29T00:00:00", "2024-01-05", "2024-01-05T25:00:00", "2024-01-05T08:00:00+3"})
        EXPECT_THROW(TXSDateTime{bad}, EConvertError) << bad;
    TXSDateTime d("2024-03-10T14:30:15.250");
    const DateParts p = DecodeDateTime(d.AsDateTime());
    // Packing the fields lets one comparison check three of them: 2024 * 10000 + 3 * 100 + 10 is
    // 20240310.
    EXPECT_EQ(p.Year * 10000 + p.Month * 100 + p.Day, 20240310);
    EXPECT_EQ(p.Hour * 10000 + p.Minute * 100 + p.Second, 143015);
    EXPECT_EQ(p.MSec, 250);
}

TEST(XSTypes, Base64RoundTripAndRefusal) {
    // Lengths 0 to 6 meet each remainder modulo 3 at least twice, so every padding case is
    // covered, empty input included.
    for (size_t n = 0; n < 7; ++n) {
        TByteDynArray bytes;
        for (size_t i = 0; i < n; ++i)
            bytes.push_back(static_cast<uint8_t>(250 - i * 37));
        EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes);
    }
    EXPECT_EQ(EncodeBase64({'M', 'a', 'n'}), "TWFu");
    EXPECT_THROW(DecodeBase64("TW*u"), EConvertError);
}
