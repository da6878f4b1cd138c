#pragma once
// One face of the print font in a PDF: a Type0 font over a CIDFontType2 that embeds a subset of the
// TrueType file (FontSubset.h) with the glyphs the document shows, addressed by number (Identity-H, two bytes
// a glyph), every glyph one common width, and a ToUnicode map of the glyphs the document uses so that its
// text can be copied.
#include "render/pdf/PdfFile.h"
#include "render/pdf/TrueTypeFont.h"
#include <cmath>
#include <string_view>

// The character at text[i] as the page shows it: a malformed byte as U+FFFD, a control character
// as '?'. Advances i.
char32_t NextDrawnCharacter(std::string_view text, size_t& i);

class TPdfFont {
  public:
    explicit TPdfFont(TTrueTypeFont face) : face_(std::move(face)) {}
    const TTrueTypeFont& Face() const { return face_; }
    // The width of every glyph, in thousandths of the type size, as the PDF declares it (a whole
    // number): text is placed by it.
    int Width() const { return int(std::lround(face_.Advance * 1000.0 / face_.UnitsPerEm)); }

    // Whether the face shows every character of the text; the glyphs are noted for the ToUnicode map.
    bool Covers(std::string_view text);
    // The text as a PDF string of glyph numbers; returns how many characters it holds. Only for
    // texts it Covers.
    size_t AppendString(std::string& out, std::string_view text) const;

    // Writes the font's objects; returns the number of the one that pages name.
    int Write(TPdfFile& file, TDeflater& deflater) const;

  private:
    std::string ToUnicodeMap() const;
    std::vector<uint16_t> UsedGlyphs() const; // in glyph order

    TTrueTypeFont face_;
    std::vector<char32_t> unicodeOf_; // by glyph; 0 for a glyph not used
};
