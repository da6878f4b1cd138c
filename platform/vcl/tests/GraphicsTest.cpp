/*
 * Checks font size conversion, colour values and the reading of picture headers, without a form or
 * fixture.
 */
#include "vcl/Graphics.h"
#include <gtest/gtest.h>

TEST(GraphicsTest, FontHeightAndPointSizeAreOneValueAt96Dpi) {
    TFont f;
    EXPECT_EQ(f.Height, -11);
    EXPECT_EQ(f.Size(), 8);
    f.Height = -13;
    // Points are pixels times 72/96: 13 gives 9.75, rounded to 10. Back again, 8 points give
    // 10.67, so the height is -11.
    EXPECT_EQ(f.Size(), 10);
    f.SetSize(8);
    EXPECT_EQ(f.Height, -11);
    EXPECT_EQ(ColorToRGB(clNavy), 0x800000);
    EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFF);
}

TEST(GraphicsTest, APictureKnowsItsFormatAndSizeFromTheFileHeaderAndRefusesOtherBytes) {
    std::string png = "\x89PNG\r\n\x1a\n";
    png += std::string("\0\0\0\x0dIHDR", 8);
    png += std::string("\0\0\x01\x00\0\0\0\x96", 8); // 256 x 150
    TGraphic g;
    g.LoadFromBytes(png);
    EXPECT_EQ(g.Format(), gfPng);
    EXPECT_EQ(g.Width(), 256);
    EXPECT_EQ(g.Height(), 150);
    EXPECT_THROW(g.LoadFromBytes("not an image"), EInvalidGraphic);
    EXPECT_EQ(g.Width(), 256); // unchanged
}
