/*
 * Reads a font's table directory, follows composite glyphs to find every outline needed, and
 * writes a smaller font with a new directory and checksums. SubsetTrueType drives it: Tables
 * checks and slices the input, Outlines finds glyph data, and Assemble joins the rebuilt tables.
 * The slices are views into the input bytes, which must stay alive during the call. Reads past an
 * end throw Damaged, which SubsetTrueType turns into an empty result. SubsetTag works apart from
 * this, from the glyph numbers alone.
 */
#include "render/pdf/FontSubset.h"
#include <algorithm>
#include <map>

namespace {
struct Damaged {};

// Reads a big-endian number. The room left is found by subtraction, since at + 2 could wrap around
// for a huge `at`.
uint32_t U16(std::string_view b, size_t at) {
    if (at > b.size() || b.size() - at < 2) throw Damaged{};
    return uint32_t(uint8_t(b[at])) << 8 | uint8_t(b[at + 1]);
}
uint32_t U32(std::string_view b, size_t at) {
    return U16(b, at) << 16 | U16(b, at + 2);
}
void Put16(std::string& b, size_t at, uint32_t v) {
    b[at] = char(v >> 8 & 0xFF);
    b[at + 1] = char(v & 0xFF);
}
void Put32(std::string& b, size_t at, uint32_t v) {
    Put16(b, at, v >> 16);
    Put16(b, at + 2, v & 0xFFFF);
}
void Append16(std::string& b, uint32_t v) {
    b += char(v >> 8 & 0xFF);
    b += char(v & 0xFF);
}
void Append32(std::string& b, uint32_t v) {
    Append16(b, v >> 16);
    Append16(b, v & 0xFFFF);
}

// Adds the table up as big-endian 32-bit words modulo 2^32, with a short last word filled with
// zeros: the bytes 00 00 00 01 02 give 1 + 0x02000000 = 0x02000001.
uint32_t Checksum(std::string_view table) {
    uint32_t sum = 0;
    for (size_t i = 0; i < table.size(); i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k)
            word = word << 8 | (i + k < table.size() ? uint8_t(table[i + k]) : 0);
        sum += word;
    }
    return sum;
}

std::map<std::string, std::string_view> Tables(std::string_view font) {
    const uint32_t version = U32(font, 0);
    if (version != 0x00010000 && version != 0x74727565 /* 'true' */) throw Damaged{};
    std::map<std::string, std::string_view> tables;
    for (uint32_t i = 0, count = U16(font, 4); i < count; ++i) {
        // The directory starts after 12 bytes, with 16 bytes an entry: tag, checksum, offset,
        // length.
        const size_t entry = 12 + 16 * size_t(i);
        const size_t offset = U32(font, entry + 8), length = U32(font, entry + 12);
        if (offset > font.size() || font.size() - offset < length) throw Damaged{};
        tables[std::string(font.substr(entry, 4))] = font.substr(offset, length);
    }
    for (const char* needed : {"head", "hhea", "hmtx", "maxp", "glyf", "loca"})
        if (!tables.count(needed)) throw Damaged{};
    return tables;
}

// Glyph outlines by number, through the location table.
class Outlines {
  public:
    Outlines(const std::map<std::string, std::string_view>& tables, uint32_t count)
        : glyf_(tables.at("glyf")), loca_(tables.at("loca")), longOffsets_(U16(tables.at("head"), 50) != 0),
          count_(count) {}
    uint32_t Count() const { return count_; }
    // A glyph's length is the distance to the next glyph's offset, so the location table needs one
    // entry more than there are glyphs. Equal offsets mean an empty outline, such as a space.
    std::string_view Of(uint32_t glyph) const {
        if (glyph >= count_) return {};
        const size_t start = Offset(glyph), end = Offset(glyph + 1);
        if (start > end || end > glyf_.size()) throw Damaged{};
        return glyf_.substr(start, end - start);
    }
    // The glyphs a composite glyph is built of.
    std::vector<uint32_t> Parts(uint32_t glyph) const {
        std::vector<uint32_t> parts;
        const std::string_view outline = Of(glyph);
        // An outline starts with a 10-byte header whose first number is the contour count; a
        // negative count marks a composite.
        if (outline.size() < 10 || int16_t(U16(outline, 0)) >= 0) return parts;
        constexpr uint32_t kWords = 0x1, kScale = 0x8, kMore = 0x20, kXYScale = 0x40, kTwoByTwo = 0x80;
        for (size_t at = 10;;) {
            const uint32_t flags = U16(outline, at);
            parts.push_back(U16(outline, at + 2));
            // Steps over the flags, the part's glyph number, its two placement arguments and an
            // optional scale. With flags 0x21 (word arguments, more to come) the first step goes
            // from 10 to 18. Each step advances, so a list without an end runs into the bounds
            // check and throws.
            at += 4 + ((flags & kWords) ? 4 : 2);
            at += (flags & kScale) ? 2 : (flags & kXYScale) ? 4 : (flags & kTwoByTwo) ? 8 : 0;
            if (!(flags & kMore)) break;
        }
        return parts;
    }

  private:
    // Short entries hold half the offset: a stored 100 means byte 200.
    size_t Offset(uint32_t glyph) const {
        return longOffsets_ ? U32(loca_, 4 * size_t(glyph)) : 2 * size_t(U16(loca_, 2 * size_t(glyph)));
    }
    std::string_view glyf_, loca_;
    bool longOffsets_;
    uint32_t count_;
};

// The tables a reader needs to draw the glyphs (hinting included), in the directory's order.
constexpr const char* kKeptTables[] = {"OS/2", "cvt ", "fpgm", "glyf", "head",
                                       "hhea", "hmtx", "loca", "maxp", "prep"};

// Writes the directory, then the tables in the same map order, which is also the ascending tag
// order a directory needs. Both loops must pad alike or the offsets go wrong. With ten tables the
// search fields come from power 8 and log2 3: 128, 3 and 32, and the first table starts at 12 +
// 160 = 172.
std::string Assemble(const std::map<std::string, std::string>& tables) {
    const uint32_t count = uint32_t(tables.size());
    uint32_t power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    std::string font;
    Append32(font, 0x00010000);
    Append16(font, count);
    Append16(font, power * 16);
    Append16(font, log2);
    Append16(font, count * 16 - power * 16);
    size_t offset = 12 + 16 * size_t(count), headAt = 0;
    for (const auto& [tag, table] : tables) {
        font += tag;
        Append32(font, Checksum(table));
        Append32(font, uint32_t(offset));
        Append32(font, uint32_t(table.size()));
        if (tag == "head") headAt = offset;
        offset += (table.size() + 3) / 4 * 4;
    }
    for (const auto& [tag, table] : tables) {
        font += table;
        font.append((4 - table.size() % 4) % 4, '\0');
    }
    // The whole file sums to the constant the format fixes, through the head table's adjustment.
    Put32(font, headAt + 8, 0xB1B0AFBA - Checksum(font));
    return font;
}
} // namespace

std::optional<std::string> SubsetTrueType(std::string_view font, const std::vector<uint16_t>& glyphs) {
    try {
        const std::map<std::string, std::string_view> source = Tables(font);
        const Outlines outlines(source, U16(source.at("maxp"), 4));

        std::vector<bool> kept(outlines.Count(), false);
        std::vector<uint32_t> pending(glyphs.begin(), glyphs.end());
        pending.push_back(0); // the glyph of missing characters, which every font must have
        while (!pending.empty()) {
            const uint32_t glyph = pending.back();
            pending.pop_back();
            // Numbers beyond the font are dropped, and the check for kept glyphs also ends the
            // walk when composites refer to each other in a circle.
            if (glyph >= kept.size() || kept[glyph]) continue;
            kept[glyph] = true;
            for (const uint32_t part : outlines.Parts(glyph))
                pending.push_back(part);
        }
        uint32_t count = 0; // glyphs up to the last kept one
        for (uint32_t g = 0; g < kept.size(); ++g)
            if (kept[g]) count = g + 1;

        std::string glyf, loca;
        for (uint32_t g = 0; g < count; ++g) {
            // A dropped glyph adds an offset but no bytes, so its offset equals the next one and
            // its outline reads as empty.
            Append32(loca, uint32_t(glyf.size()));
            if (!kept[g]) continue;
            glyf += outlines.Of(g);
            glyf.append((4 - glyf.size() % 4) % 4, '\0');
        }
        // The closing offset gives the last glyph its end.
        Append32(loca, uint32_t(glyf.size()));

        // Horizontal metrics of the glyphs left: whole entries up to the table's count, then the
        // left side bearings alone.
        const uint32_t metrics = U16(source.at("hhea"), 34);
        if (metrics == 0) throw Damaged{};
        // With 3 whole entries and 8 glyphs left, the size is 4 * 3 + 2 * 5 = 22 bytes; with 20
        // entries, all 8 are whole and it is 32.
        const uint32_t keptMetrics = std::min(metrics, count);
        const std::string_view hmtxSource = source.at("hmtx");
        const size_t hmtxSize = 4 * size_t(keptMetrics) + 2 * size_t(count - keptMetrics);
        if (hmtxSource.size() < hmtxSize) throw Damaged{};

        std::map<std::string, std::string> tables;
        for (const char* tag : kKeptTables)
            if (const auto found = source.find(tag); found != source.end()) tables[tag] = found->second;
        tables["glyf"] = std::move(glyf);
        tables["loca"] = std::move(loca);
        tables["hmtx"] = std::string(hmtxSource.substr(0, hmtxSize));
        std::string& head = tables["head"];
        if (head.size() < 54) throw Damaged{};
        // Must be zero before Assemble runs, which sums the whole file, this field included, to
        // find the new value.
        Put32(head, 8, 0);  // the adjustment, summed afresh
        Put16(head, 50, 1); // long offsets in the location table
        std::string& hhea = tables["hhea"];
        if (hhea.size() < 36) throw Damaged{};
        // This count and the one in maxp must agree with the cut hmtx and loca, since readers work
        // out the layout of those tables from them.
        Put16(hhea, 34, keptMetrics);
        std::string& maxp = tables["maxp"];
        if (maxp.size() < 6) throw Damaged{};
        Put16(maxp, 4, count);
        return Assemble(tables);
    } catch (const Damaged&) {
        return std::nullopt;
    }
}

// Hashes the glyph numbers in sorted order, so the order of `glyphs` does not matter, though a
// repeated number does change the tag.
std::string SubsetTag(const std::vector<uint16_t>& glyphs) {
    std::vector<uint16_t> sorted = glyphs;
    std::sort(sorted.begin(), sorted.end());
    uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const uint16_t g : sorted)
        for (const uint8_t byte : {uint8_t(g >> 8), uint8_t(g & 0xFF)})
            hash = (hash ^ byte) * 1099511628211ull;
    std::string tag;
    // Takes base-26 digits from the lowest up: a hash of 27 would give BBAAAA.
    for (int i = 0; i < 6; ++i, hash /= 26)
        tag += char('A' + hash % 26);
    return tag;
}
