#pragma once
// A TrueType font file as the PDF writer embeds it: the file itself, the measures a page needs, and
// the glyph of every character the font shows one advance wide without shaping (DrawnOneByOne).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Characters a monospaced font shows each in one advance, with nothing to shape, combine or
// reorder: Latin, Greek and Cyrillic letters without combining marks, punctuation, symbols, box
// drawing and blocks, and U+FFFD. A soft hyphen shows only at a line break, so it is not one of them.
bool DrawnOneByOne(char32_t c);

struct TTrueTypeFont {
    std::string Bytes;          // the whole file, embedded as it is
    std::string PostScriptName; // fit for a PDF name
    int UnitsPerEm = 1000;
    int Ascender = 0, Descender = 0;            // of a line, as the text layout takes them (descender < 0)
    int XMin = 0, YMin = 0, XMax = 0, YMax = 0; // bounding box of all glyphs
    int CapHeight = 0;                          // the ascender when the font does not tell
    double ItalicAngle = 0;                     // degrees, negative leaning right
    int UnderlinePosition = 0, UnderlineThickness = 0; // top of the underline (below the baseline: < 0)
    bool Bold = false;
    int Advance = 0; // the common advance: that of "0"; every glyph of Glyph() has it

    // The glyph of a character DrawnOneByOne that the font has with the common advance, else 0.
    uint16_t Glyph(char32_t c) const { return c < glyphs_.size() ? glyphs_[c] : 0; }

    // Reads a font from its file's bytes; nothing when they are no TrueType font with glyph outlines
    // that may be embedded (a collection, CFF outlines, a damaged file, a font restricted by its
    // licence flags).
    static std::optional<TTrueTypeFont> Read(std::string bytes);

  private:
    std::vector<uint16_t> glyphs_; // by character, below 0x10000
};
