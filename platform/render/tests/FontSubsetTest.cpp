/*
 * Checks SubsetTrueType and SubsetTag on the real print font. The subset is parsed again by
 * FontFile, a small reader separate from the one in TrueTypeFont.cpp, and compared glyph by glyph
 * with the whole file. A second test feeds truncated and meaningless bytes, which must be refused.
 */
#include "render/pdf/FontSubset.h"
#include "render/pdf/FontLookup.h"
#include "render/pdf/TrueTypeFont.h"
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>

namespace {
std::string PrintFontBytes() {
    // If the file cannot be opened the string is empty, and the first test stops at
    // ASSERT_TRUE(face).
    std::ifstream in(PrintFontFile(false, false), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

uint32_t U16(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b.at(at))) << 8 | uint8_t(b.at(at + 1));
}
uint32_t U32(const std::string& b, size_t at) {
    return U16(b, at) << 16 | U16(b, at + 2);
}

// A font file read the plain way: its tables by tag, each glyph's outline by number.
struct FontFile {
    std::map<std::string, std::string> tables;
    explicit FontFile(const std::string& bytes) {
        for (size_t i = 0, n = U16(bytes, 4); i < n; ++i)
            tables[bytes.substr(12 + 16 * i, 4)] =
                bytes.substr(U32(bytes, 12 + 16 * i + 8), U32(bytes, 12 + 16 * i + 12));
    }
    uint32_t GlyphCount() const { return U16(tables.at("maxp"), 4); }
    std::string Outline(uint32_t glyph) const {
        const std::string& loca = tables.at("loca");
        const bool longOffsets = U16(tables.at("head"), 50) != 0;
        // The short form of loca stores half the offset, so 300 means byte 600. The table has one
        // entry more than there are glyphs, so glyph + 1 is valid for the last one too; two equal
        // offsets mean an empty outline.
        auto offset = [&](uint32_t g) { return longOffsets ? U32(loca, 4 * g) : 2 * U16(loca, 2 * g); };
        return tables.at("glyf").substr(offset(glyph), offset(glyph + 1) - offset(glyph));
    }
};

// Sums big-endian words modulo 2^32. One to three bytes left over at the end would be skipped, so
// the size is tested for a multiple of four as well.
uint32_t WholeChecksum(const std::string& bytes) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 3 < bytes.size(); i += 4)
        sum += U32(bytes, i);
    return sum;
}
} // namespace

TEST(FontSubset, KeepsTheUsedGlyphsWithTheirNumbersAndDropsTheRest) {
    const std::string whole = PrintFontBytes();
    const std::optional<TTrueTypeFont> face = TTrueTypeFont::Read(whole);
    ASSERT_TRUE(face);
    std::vector<uint16_t> used;
    for (const char32_t c : std::u32string(U"Açúcar 0123 ─Ω"))
        used.push_back(face->Glyph(c));
    const std::optional<std::string> subset = SubsetTrueType(whole, used);
    ASSERT_TRUE(subset);
    EXPECT_LT(subset->size(), whole.size() / 10);
    EXPECT_EQ(subset->size() % 4, 0u);
    // TrueType sets the adjustment field in head so that the whole file adds up to this constant.
    EXPECT_EQ(WholeChecksum(*subset), 0xB1B0AFBAu);

    const FontFile original(whole), cut(*subset);
    const uint16_t last = *std::max_element(used.begin(), used.end());
    // Glyphs keep their numbers, so the count follows from the highest one, not from how many are
    // used: a highest glyph of 900 means 901.
    EXPECT_EQ(cut.GlyphCount(), last + 1u);
    for (const auto& [tag, table] : cut.tables)
        EXPECT_TRUE(tag == "OS/2" || tag == "cvt " || tag == "fpgm" || tag == "glyf" || tag == "head" ||
                    tag == "hhea" || tag == "hmtx" || tag == "loca" || tag == "maxp" || tag == "prep")
            << tag;
    size_t shown = 0, parts = 0;
    for (uint32_t g = 0; g < cut.GlyphCount(); ++g) {
        const std::string outline = cut.Outline(g);
        // Glyph 0, the one for missing characters, is kept though the text does not ask for it.
        const bool wanted = g == 0 || std::find(used.begin(), used.end(), g) != used.end();
        if (wanted) {
            // An outline may be padded to four bytes, never changed.
            EXPECT_EQ(outline.substr(0, original.Outline(g).size()), original.Outline(g)) << g;
            ++shown;
        } else if (!outline.empty()) {
            ++parts; // kept as a part of a composite glyph
            EXPECT_EQ(outline.substr(0, original.Outline(g).size()), original.Outline(g)) << g;
        }
    }
    // The space occurs twice in the text, hence the set; the 1 is glyph 0.
    EXPECT_EQ(shown, std::set<uint16_t>(used.begin(), used.end()).size() + 1);
    // The accented letters are built of their base letters and accents, which come along.
    EXPECT_GT(parts, 0u);
    // The tag depends on which glyphs are used, not on their order.
    EXPECT_EQ(SubsetTag(used), SubsetTag({used.rbegin(), used.rend()}));
    EXPECT_NE(SubsetTag(used), SubsetTag({used.begin(), used.end() - 1}));
}

TEST(FontSubset, DamagedFilesAreRefused) {
    const std::string whole = PrintFontBytes();
    // Cuts from nothing up to 15/16 of the file, so the end is missing each time.
    for (size_t cut = 0; cut < 16; ++cut)
        EXPECT_FALSE(SubsetTrueType(whole.substr(0, whole.size() * cut / 16), {36})) << cut;
    // Long enough to hold a header, so its contents must cause the refusal.
    EXPECT_FALSE(SubsetTrueType(std::string(4096, '\xFF'), {36}));
}
