#include "rtl/Variant.h"
#include "rtl/Exceptions.h"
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
    EXPECT_FALSE(Variant(1) == Variant("1"));
}

TEST(Variant, TwoDimensionalArrayCopiesByValue) {
    VariantArray a({{0, 1}, {0, 2}});
    a(1, 1) = "ID";
    a(1, 2) = 3;
    Variant v(a);
    Variant copy = v;
    copy.AsArray()(1, 1) = "OTHER";
    EXPECT_EQ(v.AsArray()(1, 1).AsString(), "ID");
    EXPECT_EQ(v.AsArray().HighBound(2), 2);
    EXPECT_THROW(v.AsArray()(2, 0), EVariantError);
}
