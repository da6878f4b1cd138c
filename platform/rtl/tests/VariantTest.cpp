/*
 * Checks the conversions of variants, the refusal of numbers that do not fit, and the copying of
 * arrays. Text forms use a decimal comma.
 */
#include "rtl/Variant.h"
#include "rtl/Exceptions.h"
#include <cmath>
#include <gtest/gtest.h>

TEST(Variant, ConversionsFollowTheOriginal) {
    EXPECT_EQ(Variant("12,5").AsFloat(), 12.5);
    EXPECT_EQ(Variant(2.5).AsInteger(), 2); // to even
    EXPECT_EQ(Variant(3.5).AsInteger(), 4);
    EXPECT_EQ(Variant(1.5).AsString(), "1,5");
    EXPECT_EQ(Variant(true).AsString(), "True");
    EXPECT_EQ(VarToStr(Null), "");
    EXPECT_THROW(Null.AsString(), EVariantError);
    EXPECT_THROW(Variant("abc").AsFloat(), EVariantError);
    EXPECT_EQ(Variant(), Unassigned);
    EXPECT_EQ(Variant(1), Variant(1.0));
    // Numbers of different kinds compare by value, but a number and a text are unequal whatever
    // the text says.
    EXPECT_FALSE(Variant(1) == Variant("1"));
}

TEST(Variant, IntegersOutOfRangeAreRefusedNotWrapped) {
    EXPECT_EQ(Variant(int64_t{4294968297}).AsInt64(), 4294968297);
    EXPECT_EQ(Variant(-2147483648.0).AsInteger(), -2147483648);
    for (const Variant& v : {Variant(int64_t{4294968297}), Variant(2147483648.0), Variant(1e30)})
        EXPECT_THROW(v.AsInteger(), EVariantError) << v.AsString();
    // 9223372036854775808.0 is 2^63, the first double above the int64_t range; the NaN fails the
    // range test because its comparisons are false.
    for (const Variant& v :
         {Variant(1e30), Variant(-1e19), Variant(9223372036854775808.0), Variant(std::nan(""))})
        EXPECT_THROW(v.AsInt64(), EVariantError) << v.AsString();
}

TEST(Variant, TwoDimensionalArrayCopiesByValue) {
    VariantArray a({{0, 1}, {0, 2}});
    a(1, 1) = "ID";
    a(1, 2) = 3;
    Variant v(a);
    Variant copy = v;
    // Writing to the copy must leave v alone, which would fail if both shared one array.
    copy.AsArray()(1, 1) = "OTHER";
    EXPECT_EQ(v.AsArray()(1, 1).AsString(), "ID");
    EXPECT_EQ(v.AsArray().HighBound(2), 2);
    // The first dimension runs 0..1, so index 2 is out of bounds.
    EXPECT_THROW(v.AsArray()(2, 0), EVariantError);
}
