/*
 * Turns the bytes of a TrueType file into page measures and a table from character to glyph.
 * TTrueTypeFont::Read finds the tables through a bounds-checked Reader, takes the measures from
 * head, hhea, post and OS/2, and picks a character map. It then settles the common advance from
 * "0" and keeps a glyph for each character DrawnOneByOne that has this advance. A read past the
 * end throws Damaged, which Read catches and turns into an empty result.
 */
#include "render/pdf/TrueTypeFont.h"
#include <algorithm>
#include <array>
#include <map>
#include <string_view>

bool DrawnOneByOne(char32_t c) {
    struct Range {
        char32_t first, last;
    };
    // Without the combining marks (0300-036F, 0483-0489, 20D0-20FF), the invisible and bidirectional
    // controls of 2028-202F and 205F-206F, and the scripts that need shaping.
    static constexpr std::array<Range, 10> kRanges{{{0x0020, 0x007E},
                                                    {0x00A0, 0x00AC},
                                                    {0x00AE, 0x02FF},
                                                    {0x0370, 0x0482},
                                                    {0x048A, 0x052F},
                                                    {0x1E00, 0x1FFF},
                                                    {0x2010, 0x2027},
                                                    {0x2030, 0x205E},
                                                    {0x2070, 0x20CF},
                                                    {0x2100, 0x2BFF}}};
    // U+FFFD lies above the last range, so it needs its own test; text with malformed bytes is
    // shown with it.
    if (c == 0xFFFD) return true;
    for (const Range& r : kRanges)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

namespace {
// Thrown by Reader, TableOffsets and CharacterMap, and caught in TTrueTypeFont::Read.
struct Damaged {};

// Big-endian reads that stop at the end of the file.
class Reader {
  public:
    // Holds a view, not a copy: the string behind it must stay in place while the Reader is in
    // use.
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    uint32_t U8(size_t at) const {
        Need(at, 1);
        return static_cast<unsigned char>(bytes_[at]);
    }
    uint32_t U16(size_t at) const {
        Need(at, 2);
        return U8(at) << 8 | U8(at + 1);
    }
    // The cast brings back the sign: 0xFF38 reads as -200, not 65336.
    int S16(size_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(size_t at) const { return U16(at) << 16 | U16(at + 2); }
    // Compares with the bytes left instead of adding at + count, which could wrap for a huge
    // count. The first test keeps the subtraction from going below zero. With 100 bytes, at 98 and
    // count 4, 4 > 2 throws.
    void Need(size_t at, size_t count) const {
        if (at > bytes_.size() || count > bytes_.size() - at) throw Damaged{};
    }

  private:
    std::string_view bytes_;
};

std::map<std::string, size_t> TableOffsets(const Reader& r) {
    std::map<std::string, size_t> tables;
    const uint32_t count = r.U16(4);
    for (uint32_t i = 0; i < count; ++i) {
        // The directory starts after a 12-byte header and has 16 bytes an entry: tag, checksum,
        // offset, length. Entry 2 is thus at byte 44.
        const size_t entry = 12 + 16 * size_t(i);
        std::string tag;
        for (size_t k = 0; k < 4; ++k)
            tag += static_cast<char>(r.U8(entry + k));
        const size_t offset = r.U32(entry + 8), length = r.U32(entry + 12);
        r.Need(offset, length);
        tables[tag] = offset;
    }
    // Tables that Read looks up with at() or that a glyph outline font must have. OS/2 and name
    // are not listed because Read can do without them.
    for (const char* needed : {"head", "hhea", "hmtx", "maxp", "cmap", "glyf", "loca", "post"})
        if (!tables.count(needed)) throw Damaged{};
    return tables;
}

// The glyph of c in a character map subtable of format 4 (segments of the BMP) or 12 (groups).
class CharacterMap {
  public:
    CharacterMap(const Reader& r, size_t cmap) : r_(r) {
        // The fullest Unicode subtable: Windows full repertoire, Unicode full, Windows BMP, Unicode BMP.
        int best = 0;
        const uint32_t count = r.U16(cmap + 2);
        for (uint32_t i = 0; i < count; ++i) {
            // A record is platform, encoding and an offset that counts from the start of cmap, not
            // of the file.
            const size_t record = cmap + 4 + 8 * size_t(i);
            const uint32_t platform = r.U16(record), encoding = r.U16(record + 2);
            const size_t table = cmap + r.U32(record + 4);
            const uint32_t format = r.U16(table);
            int rank = 0;
            if (format == 12 && platform == 3 && encoding == 10)
                rank = 4;
            else if (format == 12 && platform == 0)
                rank = 3;
            else if (format == 4 && platform == 3 && encoding == 1)
                rank = 2;
            else if (format == 4 && platform == 0)
                rank = 1;
            // Strictly greater, so the first of two subtables of equal rank is kept.
            if (rank > best) {
                best = rank;
                table_ = table;
                format_ = format;
            }
        }
        // A font with none of these subtables, such as one with only a symbol map, is refused.
        if (best == 0) throw Damaged{};
    }

    uint32_t Glyph(char32_t c) const { return format_ == 4 ? Format4(c) : Format12(c); }

  private:
    uint32_t Format4(char32_t c) const {
        if (c > 0xFFFF) return 0;
        const size_t segments = r_.U16(table_ + 6) / 2;
        // Parallel arrays with two bytes a segment; two bytes of padding follow the ends. With 3
        // segments they start at 14, 22, 28 and 34 from the subtable.
        const size_t ends = table_ + 14, starts = ends + 2 * segments + 2;
        const size_t deltas = starts + 2 * segments, rangeOffsets = deltas + 2 * segments;
        // Finds the first segment whose end is not below c, which relies on the segments being
        // sorted by end. If c is also below that segment's start, it falls in a gap and has no
        // glyph.
        size_t lo = 0, hi = segments;
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (r_.U16(ends + 2 * mid) < c)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo == segments) return 0;
        const uint32_t start = r_.U16(starts + 2 * lo);
        if (c < start) return 0;
        const uint32_t delta = r_.U16(deltas + 2 * lo);
        const size_t rangeOffset = r_.U16(rangeOffsets + 2 * lo);
        // The sum is taken modulo 65536, which lets delta act as a negative number: 0x41 + 0xFFE3
        // gives glyph 0x24.
        if (rangeOffset == 0) return (c + delta) & 0xFFFF;
        // The range offset counts from its own slot in the array, hence the slot's address in the
        // sum. Zero found there means no glyph, so delta must not be added to it.
        const uint32_t glyph = r_.U16(rangeOffsets + 2 * lo + rangeOffset + 2 * (c - start));
        return glyph == 0 ? 0 : (glyph + delta) & 0xFFFF;
    }

    // The same search over groups of 12 bytes: first character, last character, glyph of the
    // first. In a group from 0x41 with glyph 36, character 0x43 gets 38. The result is not held to
    // the font's glyph count here; Read checks that.
    uint32_t Format12(char32_t c) const {
        const size_t groups = r_.U32(table_ + 12);
        size_t lo = 0, hi = groups;
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (r_.U32(table_ + 16 + 12 * mid + 4) < c)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo == groups) return 0;
        const size_t group = table_ + 16 + 12 * lo;
        const uint32_t start = r_.U32(group);
        return c < start ? 0 : r_.U32(group + 8) + (c - start);
    }

    const Reader& r_;
    size_t table_ = 0;
    uint32_t format_ = 0;
};

// The PostScript name (name 6), Windows or Macintosh record, kept to the characters a PDF name takes
// without escapes.
std::string ReadPostScriptName(const Reader& r, size_t name) {
    const uint32_t count = r.U16(name + 2);
    const size_t strings = name + r.U16(name + 4);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t record = name + 6 + 12 * size_t(i);
        const uint32_t platform = r.U16(record);
        if (r.U16(record + 6) != 6 || (platform != 1 && platform != 3)) continue;
        const size_t length = r.U16(record + 8), at = strings + r.U16(record + 10);
        // Windows strings have two bytes a character, high byte first, so the loop starts at 1 and
        // reads the low bytes: 00 41 gives 'A'. Macintosh strings have one.
        const size_t step = platform == 3 ? 2 : 1;
        std::string out;
        for (size_t k = step - 1; k < length; k += step) {
            const char c = static_cast<char>(r.U8(at + k));
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                c == '_')
                out += c;
        }
        // A record with no usable character falls through to the next one.
        if (!out.empty()) return out;
    }
    return "MonospacedFont";
}
} // namespace

std::optional<TTrueTypeFont> TTrueTypeFont::Read(std::string bytes) {
    try {
        TTrueTypeFont font;
        const Reader r(bytes);
        const uint32_t version = r.U32(0);
        // Collections and fonts with CFF outlines begin with other tags and end here.
        if (version != 0x00010000 && version != 0x74727565 /* 'true' */) return std::nullopt;
        const std::map<std::string, size_t> tables = TableOffsets(r);
        const size_t head = tables.at("head"), hhea = tables.at("hhea"), post = tables.at("post");
        const size_t hmtx = tables.at("hmtx");

        font.UnitsPerEm = int(r.U16(head + 18));
        // 16 is the least the TrueType format allows; it also keeps zero out of the division in
        // TPdfFont::Width.
        if (font.UnitsPerEm < 16) return std::nullopt;
        font.XMin = r.S16(head + 36);
        font.YMin = r.S16(head + 38);
        font.XMax = r.S16(head + 40);
        font.YMax = r.S16(head + 42);
        font.Bold = (r.U16(head + 44) & 1) != 0;
        // A 16.16 fixed-point number: 0xFFF40000 is -12 degrees.
        font.ItalicAngle = static_cast<int32_t>(r.U32(post + 4)) / 65536.0;
        font.UnderlinePosition = r.S16(post + 8);
        font.UnderlineThickness = r.S16(post + 10);

        // The line's ascender and descender as the text layout reads them: the typographic ones
        // when the font asks for them, else those of hhea, else the Windows clipping ones.
        font.Ascender = r.S16(hhea + 4);
        font.Descender = r.S16(hhea + 6);
        font.CapHeight = font.Ascender;
        if (const auto os2 = tables.find("OS/2"); os2 != tables.end()) {
            const size_t at = os2->second;
            const uint32_t os2Version = r.U16(at);
            // Restricted licence embedding: the font may not travel inside a document.
            if ((r.U16(at + 8) & 0x000F) == 0x0002) return std::nullopt;
            const bool useTypo = (r.U16(at + 62) & 0x80) != 0;
            if (useTypo || (font.Ascender == 0 && font.Descender == 0)) {
                font.Ascender = r.S16(at + 68);
                font.Descender = r.S16(at + 70);
            }
            if (font.Ascender == 0 && font.Descender == 0) {
                // The Windows descent is stored as a positive distance, so it is negated to keep
                // Descender below zero.
                font.Ascender = int(r.U16(at + 74));
                font.Descender = -int(r.U16(at + 76));
            }
            font.Bold = font.Bold || r.U16(at + 4) >= 600;
            // The cap height field came with version 2 of the table; in an older one these bytes
            // would belong to something else.
            if (os2Version >= 2 && r.S16(at + 88) > 0) font.CapHeight = r.S16(at + 88);
        }
        if (font.Ascender - font.Descender <= 0) return std::nullopt;
        font.PostScriptName =
            tables.count("name") ? ReadPostScriptName(r, tables.at("name")) : "MonospacedFont";

        const uint32_t glyphCount = r.U16(tables.at("maxp") + 4);
        const uint32_t metrics = r.U16(hhea + 34);
        // Zero would make metrics - 1 wrap in the lambda below.
        if (metrics == 0) return std::nullopt;
        r.Need(hmtx, 4 * size_t(metrics));
        // Glyphs past the last full entry share its advance, which lets a monospaced font store
        // few of them: with 3 entries, glyph 50 reads entry 2.
        auto advance = [&](uint32_t glyph) {
            return int(r.U16(hmtx + 4 * size_t(std::min(glyph, metrics - 1))));
        };

        const CharacterMap map(r, tables.at("cmap"));
        const uint32_t zero = map.Glyph(U'0');
        if (zero == 0 || zero >= glyphCount) return std::nullopt;
        font.Advance = advance(zero);
        if (font.Advance <= 0) return std::nullopt;
        // Indexed directly by character; 0 marks one the font does not show.
        font.glyphs_.assign(0x10000, 0);
        for (char32_t c = 0x20; c < 0x10000; ++c) {
            if (!DrawnOneByOne(c)) continue;
            const uint32_t glyph = map.Glyph(c);
            // A glyph of another width stays 0, just like a missing one, because the text is
            // placed by a single width. The cast loses nothing, since glyphCount comes from 16
            // bits.
            if (glyph != 0 && glyph < glyphCount && advance(glyph) == font.Advance)
                font.glyphs_[c] = static_cast<uint16_t>(glyph);
        }
        // Moved only after the last read, since r and map look into this string.
        font.Bytes = std::move(bytes);
        return font;
    } catch (const Damaged&) {
        return std::nullopt;
    }
}
