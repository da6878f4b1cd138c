#pragma once
// Text metrics for the layout, taken with the same fonts and settings the pages are drawn with
// (hinting off, so a text is as wide on the screen picture as in the PDF). Sizes in pixels. Part of
// the renderer module.
#include "report/ReportPage.h"
#include <map>
#include <string>
#include <vector>

#include <cairo.h>

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontDescription PangoFontDescription;

// A line of text placed glyph by glyph from the font's glyph cache (render/cairo/GlyphCache.h),
// the same in the layout and on the page. Positions are from the start of the baseline.
struct TGlyphRun {
    std::vector<cairo_glyph_t> Glyphs;
    double Width = 0, Ascent = 0;
    cairo_scaled_font_t* Font = nullptr; // kept by the process's font cache
};

// False when the text needs pango: a line break, or a character the report font does not have.
bool ShapeGlyphRun(const std::string& drawableText, const TReportFont& font, TGlyphRun& run);

// The measures behind TTextMeasure (TextMeasure.h).
class TPangoTextMeasure {
  public:
    TPangoTextMeasure();
    ~TPangoTextMeasure();
    TPangoTextMeasure(const TPangoTextMeasure&) = delete;
    TPangoTextMeasure& operator=(const TPangoTextMeasure&) = delete;

    double TextWidth(const std::string& text, const TReportFont& font);
    // Height of the text broken into lines no wider than `width`.
    double WrappedHeight(const std::string& text, const TReportFont& font, double width);

  private:
    PangoContext* context_;
    PangoLayout* layout_;
};

// The text of a report as pango can draw it: malformed UTF-8 replaced, control characters other than
// line breaks shown as '?'.
std::string DrawableText(const std::string& text);

// One pango font description per report font, kept for the cache's life.
class TFontCache {
  public:
    TFontCache() = default;
    ~TFontCache();
    TFontCache(const TFontCache&) = delete;
    TFontCache& operator=(const TFontCache&) = delete;
    const PangoFontDescription* Get(const TReportFont& font);

  private:
    std::map<std::tuple<double, bool, bool>, PangoFontDescription*> fonts_;
};
