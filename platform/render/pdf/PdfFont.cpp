/*
 * Turns UTF-8 text into two-byte glyph codes and writes the font objects that let a reader draw
 * and copy them. Covers must see a text before Write, because it records which character each
 * glyph stands for; AppendString records nothing. Write takes both the embedded subset and the
 * ToUnicode map from that record. Covers and AppendString share NextDrawnCharacter, so they agree
 * on which glyphs a text uses.
 */
#include "render/pdf/PdfFont.h"
#include "render/DrawnText.h"
#include "render/pdf/FontSubset.h"

// Needs i < text.size() and moves i on by at least one byte, so loops over a text end. A byte that
// does not decode is passed alone and drawn as U+FFFD; control characters are drawn as a question
// mark.
char32_t NextDrawnCharacter(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return IsControlCharacter(lead) ? U'?' : lead;
    }
    size_t length = 0;
    const char32_t c = DecodeOne(text, i, length);
    i += length == 0 ? 1 : length;
    if (length == 0) return 0xFFFD;
    return IsControlCharacter(c) ? U'?' : c;
}

// Stops at the first character the face lacks, but the glyphs recorded before it stay recorded and
// are embedded.
bool TPdfFont::Covers(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const char32_t c = NextDrawnCharacter(text, i);
        const uint16_t glyph = face_.Glyph(c);
        if (glyph == 0) return false;
        if (glyph >= unicodeOf_.size()) unicodeOf_.resize(glyph + 1u, 0);
        // A glyph of several characters (a space and a no-break space) copies as the first of them.
        if (unicodeOf_[glyph] == 0 || c < unicodeOf_[glyph]) unicodeOf_[glyph] = c;
    }
    return true;
}

// Returns the number of glyphs, not of bytes, since escapes lengthen the string: glyph 0x0028 is
// written as a zero byte, a backslash and an opening parenthesis.
size_t TPdfFont::AppendString(std::string& out, std::string_view text) const {
    size_t count = 0;
    out += '(';
    for (size_t i = 0; i < text.size(); ++count) {
        const uint16_t glyph = face_.Glyph(NextDrawnCharacter(text, i));
        for (const auto byte :
             {static_cast<unsigned char>(glyph >> 8), static_cast<unsigned char>(glyph & 0xFF)}) {
            // A literal string keeps every byte but these: a bare CR would be read as a line end.
            switch (byte) {
            case '(':
            case ')':
            case '\\':
                out += '\\';
                out += char(byte);
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += char(byte);
            }
        }
    }
    out += ')';
    return count;
}

namespace {
void AppendHex4(std::string& out, unsigned value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kDigits[(value >> shift) & 0xF];
}
} // namespace

std::string TPdfFont::ToUnicodeMap() const {
    std::string map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    const std::vector<uint16_t> used = UsedGlyphs();
    // At most 100 mappings a block.
    for (size_t start = 0; start < used.size(); start += 100) {
        // With 250 glyphs the blocks hold 100, 100 and 50.
        const size_t end = std::min(used.size(), start + 100);
        AppendPdfInteger(map, static_cast<long long>(end - start));
        map += " beginbfchar\n";
        for (size_t k = start; k < end; ++k) {
            const char32_t c = unicodeOf_[used[k]];
            map += '<';
            AppendHex4(map, used[k]);
            map += "> <";
            // Characters beyond 16 bits are written as a UTF-16 surrogate pair: U+1F600 leaves
            // 0xF600, which gives D83D and DE00.
            if (c > 0xFFFF) {
                AppendHex4(map, 0xD800 + ((c - 0x10000) >> 10));
                AppendHex4(map, 0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                AppendHex4(map, c);
            }
            map += ">\n";
        }
        map += "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return map;
}

// Ascending and without repeats, so the same set of glyphs gives the same subset tag however the
// texts came.
std::vector<uint16_t> TPdfFont::UsedGlyphs() const {
    std::vector<uint16_t> used;
    for (size_t glyph = 0; glyph < unicodeOf_.size(); ++glyph)
        if (unicodeOf_[glyph] != 0) used.push_back(static_cast<uint16_t>(glyph));
    return used;
}

int TPdfFont::Write(TPdfFile& file, TDeflater& deflater) const {
    // All numbers are reserved first, because the earlier objects refer to later ones.
    const int font = file.Reserve(), cidFont = file.Reserve(), descriptor = file.Reserve();
    const int fontFile = file.Reserve(), toUnicode = file.Reserve();
    // PDF font measures count 1000 to the em: in a face of 2048 units, 1024 becomes 500.
    auto thousandths = [&](double units) { return units * 1000.0 / face_.UnitsPerEm; };
    // Only the glyphs the pages show travel in the document; the whole face when it cannot be cut.
    const std::vector<uint16_t> used = UsedGlyphs();
    const std::optional<std::string> subset = SubsetTrueType(face_.Bytes, used);
    // A view into either `subset` or the face, so `subset` must live until the compression below.
    const std::string_view embedded = subset ? std::string_view(*subset) : std::string_view(face_.Bytes);
    const std::string name = subset ? SubsetTag(used) + "+" + face_.PostScriptName : face_.PostScriptName;

    file.BeginObject(font);
    // Refers to the file's own buffer, so it serves all three dictionaries, but text may be added
    // only between BeginObject and EndObject.
    std::string& body = file.Body();
    body += "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
            " /Encoding /Identity-H /DescendantFonts [ " + PdfReference(cidFont) + " ] /ToUnicode " +
            PdfReference(toUnicode) + " >>";
    file.EndObject();

    file.BeginObject(cidFont);
    // /DW is the only width given, so every glyph advances alike. The Identity mapping takes codes
    // as glyph numbers, which works because the subset keeps the numbers unchanged.
    body += "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
            " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
            PdfReference(descriptor) + " /DW " + std::to_string(Width()) + " /CIDToGIDMap /Identity >>";
    file.EndObject();

    file.BeginObject(descriptor);
    // Flags: fixed pitch, symbolic (glyphs outside the standard Latin set), italic when it leans.
    const int flags = 1 | 4 | (face_.ItalicAngle != 0 ? 64 : 0);
    body +=
        "<< /Type /FontDescriptor /FontName /" + name + " /Flags " + std::to_string(flags) + " /FontBBox [";
    for (const int v : {face_.XMin, face_.YMin, face_.XMax, face_.YMax}) {
        body += ' ';
        AppendPdfNumber(body, thousandths(v));
    }
    body += " ] /ItalicAngle ";
    AppendPdfNumber(body, face_.ItalicAngle);
    for (const auto& [key, value] :
         {std::pair{" /Ascent ", face_.Ascender}, std::pair{" /Descent ", face_.Descender},
          std::pair{" /CapHeight ", face_.CapHeight}}) {
        body += key;
        AppendPdfNumber(body, thousandths(value));
    }
    body += face_.Bold ? " /StemV 120" : " /StemV 80";
    body += " /FontFile2 " + PdfReference(fontFile) + " >>";
    file.EndObject();

    std::string compressed;
    deflater.Compress(embedded, compressed);
    // /Length1 is the size of the font before compression; WriteStream adds the compressed length
    // itself.
    file.WriteStream(fontFile, "/Length1 " + std::to_string(embedded.size()), compressed);
    // Compress replaces the contents of `compressed`, so the font stream has to be written before
    // this.
    deflater.Compress(ToUnicodeMap(), compressed);
    file.WriteStream(toUnicode, "", compressed);
    return font;
}
