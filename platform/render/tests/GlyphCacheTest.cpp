/*
 * Compares the glyph placement of TPangoFont with cairo's own for the same scaled font, and checks
 * what happens with a character the font lacks. The fixture builds the font anew for each test
 * from a Pango context and description that it owns.
 */
#include "render/cairo/PangoFont.h"
#include "rtl/Utf8.h"
#include <gtest/gtest.h>

namespace {
// The report font at 10 points (in pixels at 96 per inch), unhinted, as the report renderer loads it.
class ReportFont : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before the font is made from the context, so that the font is loaded with these
        // options.
        ApplyUnhintedFontOptions(context);
        // 10 points are 13.33 pixels at 96 per inch; Pango takes the size multiplied by
        // PANGO_SCALE.
        pango_font_description_set_absolute_size(description, 10 * 96.0 / 72.0 * PANGO_SCALE);
        font = std::make_unique<TPangoFont>(context, description);
        // The tests dereference Glyphs(), and a fatal failure here keeps their bodies from
        // running.
        ASSERT_NE(font->Glyphs(), nullptr);
    }
    void TearDown() override {
        // Released before the description and context it was made from.
        font.reset();
        pango_font_description_free(description);
        g_object_unref(context);
    }
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    PangoFontDescription* description = pango_font_description_from_string("Liberation Sans");
    std::unique_ptr<TPangoFont> font;
};
} // namespace

TEST_F(ReportFont, PlacesTextAsCairoWouldGlyphByGlyph) {
    for (const char* text : {"Relação de Espécies", "Página 1 de 12", "WAVE Ta 1.234,56 ç", ""}) {
        cairo_glyph_t* expected = nullptr;
        int count = 0;
        // Cairo sets the glyphs one after another by their advances, without kerning, so pairs
        // such as "AV" and "Ta" are not drawn together.
        ASSERT_EQ(cairo_scaled_font_text_to_glyphs(font->Scaled(), 0, 0, text, -1, &expected, &count, nullptr,
                                                   nullptr, nullptr),
                  CAIRO_STATUS_SUCCESS);
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(font->Scaled(), expected, count, &extents);
        std::vector<cairo_glyph_t> placed;
        // A value no text can have, so the check below shows that Place sets the width, to 0 for
        // the empty text.
        double width = -1;
        ASSERT_TRUE(font->Glyphs()->Place(Utf8Decode(text), placed, width)) << text;
        ASSERT_EQ(int(placed.size()), count) << text;
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(placed[size_t(i)].index, expected[i].index) << text << i;
            EXPECT_NEAR(placed[size_t(i)].x, expected[i].x, 1e-9) << text << i;
            EXPECT_EQ(placed[size_t(i)].y, 0) << text << i;
        }
        EXPECT_NEAR(width, count ? extents.x_advance : 0, 1e-9) << text;
        // The array was allocated by cairo and must go back through its own function.
        cairo_glyph_free(expected);
    }
}

TEST_F(ReportFont, ACharacterTheFontLacksLeavesTheTextToTheLayout) {
    std::vector<cairo_glyph_t> placed;
    double width = 0;
    // One missing character is enough for Place to refuse the whole text.
    EXPECT_FALSE(font->Glyphs()->Place(U"Sinal 中", placed, width));
    EXPECT_EQ(font->Glyphs()->Of(U'中').Index, 0u);
    // Looked up once, then kept: the same entry every time, below and above the direct range.
    EXPECT_EQ(&font->Glyphs()->Of(U'ç'), &font->Glyphs()->Of(U'ç'));
    EXPECT_EQ(&font->Glyphs()->Of(U'€'), &font->Glyphs()->Of(U'€'));
    EXPECT_GT(font->Glyphs()->Of(U'€').Advance, 0);
}
