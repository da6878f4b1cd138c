#pragma once
// A font as pango picks it for a description on a context, held for the cache's life, with the
// cairo font it draws with and that font's glyph cache.
#include "render/cairo/GlyphCache.h"
#include <memory>
#include <pango/pangocairo.h>

class TPangoFont {
  public:
    TPangoFont(PangoContext* context, const PangoFontDescription* description);
    ~TPangoFont();
    TPangoFont(const TPangoFont&) = delete;
    TPangoFont& operator=(const TPangoFont&) = delete;

    // Null when pango found no cairo font; then every text goes through the layout.
    cairo_scaled_font_t* Scaled() const { return scaled_; }
    TGlyphCache* Glyphs() { return glyphs_.get(); }
    double Ascent() const { return ascent_; } // of the font's lines, in its user space

  private:
    PangoFont* font_ = nullptr;
    cairo_scaled_font_t* scaled_ = nullptr; // owned by font_
    std::unique_ptr<TGlyphCache> glyphs_;
    double ascent_ = 0;
};

// Unhinted metrics and unrounded glyph places: a text is as wide on a page picture as in the PDF.
void ApplyUnhintedFontOptions(PangoContext* context);
