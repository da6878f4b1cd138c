/*
 * Checks two parts of PDF writing: numbers turned into text, and a TrueType face read or refused.
 * The font tests start from the real print font's bytes. The refusal test damages copies of them
 * at offsets taken from the font's own table directory, so a refusal can be put down to one
 * change.
 */
#include "render/pdf/FontLookup.h"
#include "render/pdf/PdfFile.h"
#include "render/pdf/TrueTypeFont.h"
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

TEST(PdfNumber, WrittenWithAtMostFourDecimalsAndNoExponent) {
    // 664.941176 rounds to four decimals, 0.99999 rounds up to 1 and drops its zeros, and -0.00001
    // rounds to zero and must lose its sign too.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {1.5, "1.5"},
        {-0.25, "-0.25"},
        {664.941176, "664.9412"},
        {0.99999, "1"},
        {-0.00001, "0"},
        {1e9, "1000000000"},
        {0.0001, "0.0001"},
        {-12.0625, "-12.0625"},
        {132.88, "132.88"},
    };
    for (const auto& [value, text] : cases) {
        std::string out;
        AppendPdfNumber(out, value);
        EXPECT_EQ(out, text) << value;
    }
}

namespace {
std::string PrintFontBytes(bool bold = false, bool italic = false) {
    const std::string path = PrintFontFile(bold, italic);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Offset of a table in a font's table directory.
size_t TableAt(const std::string& font, const char* tag) {
    // Font files are big-endian; the casts keep bytes above 0x7F from turning negative where char
    // is signed.
    auto u16 = [&](size_t at) {
        return size_t(static_cast<unsigned char>(font[at])) << 8 | static_cast<unsigned char>(font[at + 1]);
    };
    // The table count is at offset 4 and records of 16 bytes start at 12. A record's bytes 8 to 11
    // hold the table's offset, so the third record's is read at 12 + 32 + 8 = 52.
    for (size_t i = 0, n = u16(4); i < n; ++i)
        if (font.compare(12 + 16 * i, 4, tag) == 0) return u16(12 + 16 * i + 8) << 16 | u16(12 + 16 * i + 10);
    ADD_FAILURE() << "no table " << tag;
    return 0;
}
} // namespace

TEST(TrueTypeFont, PrintFontFacesAreReadWithTheirMeasuresAndGlyphs) {
    for (const bool bold : {false, true})
        for (const bool italic : {false, true}) {
            const std::optional<TTrueTypeFont> font = TTrueTypeFont::Read(PrintFontBytes(bold, italic));
            ASSERT_TRUE(font) << bold << italic;
            EXPECT_GT(font->Ascender, 0);
            EXPECT_LT(font->Descender, 0);
            EXPECT_GT(font->Advance, 0);
            EXPECT_LT(font->UnderlinePosition, 0);
            EXPECT_EQ(font->Bold, bold);
            EXPECT_EQ(font->ItalicAngle < 0, italic);
            EXPECT_FALSE(font->PostScriptName.empty());
            for (const char32_t shown : {U'A', U'0', U' ', U'ç', U'Ã', U'º', U'─', U'€', U'Ω'})
                EXPECT_NE(font->Glyph(shown), 0) << unsigned(shown);
            // Combining marks, the soft hyphen, control characters and characters the face lacks
            // are not placed one by one.
            for (const char32_t notShown :
                 {char32_t(0x0301), char32_t(0x00AD), char32_t(0x0009), char32_t(0x4E2D)})
                EXPECT_EQ(font->Glyph(notShown), 0) << unsigned(notShown);
        }
}

TEST(TrueTypeFont, DamagedOrUnsuitableFilesAreRefused) {
    const std::string good = PrintFontBytes();
    ASSERT_TRUE(TTrueTypeFont::Read(good));
    // The cuts keep 0/64 to 63/64 of the file, so even losing only the last part must be noticed.
    for (size_t cut = 0; cut < 64; ++cut)
        EXPECT_FALSE(TTrueTypeFont::Read(good.substr(0, good.size() * cut / 64))) << cut;

    auto patched = [&](size_t at, std::string bytes) {
        return std::string(good).replace(at, bytes.size(), bytes);
    };
    EXPECT_FALSE(TTrueTypeFont::Read(patched(0, "OTTO"))); // CFF outlines
    EXPECT_FALSE(TTrueTypeFont::Read(patched(0, "ttcf"))); // a collection
    const size_t os2 = TableAt(good, "OS/2"), cmap = TableAt(good, "cmap");
    // The explicit length keeps the leading zero byte; the bare literal would give an empty string
    // and patch nothing.
    EXPECT_FALSE(TTrueTypeFont::Read(patched(os2 + 8, std::string("\0\2", 2)))); // embedding restricted
    EXPECT_TRUE(TTrueTypeFont::Read(patched(os2 + 8, std::string("\0\4", 2))));  // preview and print
    // Every character map's subtable pointing far outside the file.
    std::string farMaps = good;
    // Map records of 8 bytes follow a 4-byte header, each with its subtable's offset in the last
    // four.
    for (size_t i = 0, n = size_t(static_cast<unsigned char>(good[cmap + 3])); i < n; ++i)
        farMaps.replace(cmap + 4 + 8 * i + 4, 4, "\x7F\xFF\xFF\xF0");
    EXPECT_FALSE(TTrueTypeFont::Read(farMaps));
    EXPECT_FALSE(TTrueTypeFont::Read(std::string(4096, '\xFF')));
}
