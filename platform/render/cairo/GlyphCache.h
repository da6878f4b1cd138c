#pragma once
// The fast text path of both renderers: a line of characters the font has, with nothing to shape,
// placed glyph after glyph by the font's own advances instead of through a pango layout (many times
// faster, and the same in a measure and on the page). Each character's glyph is looked up once.
// What it cannot place (a character the font lacks, a line break) goes to the caller's pango layout.
#include <cairo.h>
#include <string_view>
#include <unordered_map>
#include <vector>

class TGlyphCache {
  public:
    // `font` is not owned: it must outlive the cache (pango's font keeps it).
    explicit TGlyphCache(cairo_scaled_font_t* font) : font_(font) {}
    TGlyphCache(const TGlyphCache&) = delete;
    TGlyphCache& operator=(const TGlyphCache&) = delete;

    struct TGlyph {
        unsigned long Index = 0; // 0: the font lacks the character
        double Advance = 0;      // in the font's user space
    };
    const TGlyph& Of(char32_t c);

    // The glyphs of `text` from x = 0 on the baseline, each one advance after the one before, and
    // their width. False, with `glyphs` incomplete, when the font lacks a character.
    bool Place(std::u32string_view text, std::vector<cairo_glyph_t>& glyphs, double& width);

    cairo_scaled_font_t* Font() const { return font_; }

  private:
    TGlyph LookUp(char32_t c) const;

    static constexpr char32_t kDirectEnd = 0x800; // Latin, Greek, Cyrillic: kept by character
    cairo_scaled_font_t* font_;
    std::vector<TGlyph> direct_;
    std::vector<bool> known_;
    std::unordered_map<char32_t, TGlyph> others_;
};
