/*
 * Measures report text in pixels, either from cached glyphs or through a pango layout. A text
 * first goes through DrawableText; TextWidth then tries ShapeGlyphRun and turns to the layout only
 * when that fails, while WrappedHeight uses the layout directly. Font descriptions and loaded
 * fonts are kept per thread, whereas each measure object has its own layout, which both methods
 * set up anew before reading it.
 */
#include "report/render/PangoTextMeasure.h"
#include "render/DrawnText.h"
#include "render/cairo/PangoFont.h"
#include "report/render/ReportRendererEntryPoints.h"
#include <tuple>

namespace {
constexpr const char* kFamily = "Liberation Sans, DejaVu Sans, sans-serif";
}

// Line breaks are below 0x20 too, so a text with several lines is decoded and rebuilt: "a\r\nb"
// comes out as "a\nb", and a tab as '?'.
std::string DrawableText(const std::string& text) {
    bool plain = true; // printable ASCII goes through as it is
    for (unsigned char c : text)
        if (c < 0x20 || c >= 0x7F) {
            plain = false;
            break;
        }
    if (plain) return text;
    const std::u32string decoded = Utf8Decode(text, TMalformedUtf8::Replace);
    std::u32string drawable;
    drawable.reserve(decoded.size());
    for (size_t i = 0; i < decoded.size(); ++i) {
        const char32_t c = decoded[i];
        if (c == U'\r') {
            // CR LF is one line break; a lone CR breaks the line as well.
            if (i + 1 < decoded.size() && decoded[i + 1] == U'\n') continue;
            drawable.push_back(U'\n');
        } else {
            drawable.push_back(c != U'\n' && IsControlCharacter(c) ? U'?' : c);
        }
    }
    return Utf8Encode(drawable);
}

TFontCache::~TFontCache() {
    for (auto& [key, description] : fonts_)
        pango_font_description_free(description);
}

// The cache keeps ownership, so callers must not free the result or use it after the cache is
// gone. The family is the same for all fonts, which leaves size, bold and italic as the key. A
// size of 9 points becomes 9 * 96 / 72 = 12 pixels, handed to pango multiplied by PANGO_SCALE.
const PangoFontDescription* TFontCache::Get(const TReportFont& font) {
    const auto key = std::make_tuple(font.Points, font.Bold, font.Italic);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    PangoFontDescription* description = pango_font_description_from_string(kFamily);
    // Points to pixels at 96 per inch: the layout's unit.
    pango_font_description_set_absolute_size(description, font.Points * 96.0 / 72.0 * PANGO_SCALE);
    if (font.Bold) pango_font_description_set_weight(description, PANGO_WEIGHT_BOLD);
    if (font.Italic) pango_font_description_set_style(description, PANGO_STYLE_ITALIC);
    fonts_.emplace(key, description);
    return description;
}

namespace {
TFontCache& MeasureFonts() {
    thread_local TFontCache fonts;
    return fonts;
}
} // namespace

namespace {
// One cairo font per report font, loaded through pango with the report's font options, with its
// glyphs by character.
class TReportFonts {
  public:
    TReportFonts() : context_(pango_font_map_create_context(pango_cairo_font_map_get_default())) {
        ApplyUnhintedFontOptions(context_);
    }
    // Members are destroyed only after this body has run, so the fonts are cleared by hand to go
    // before the context they were loaded with.
    ~TReportFonts() {
        fonts_.clear();
        g_object_unref(context_);
    }
    TReportFonts(const TReportFonts&) = delete;
    TReportFonts& operator=(const TReportFonts&) = delete;

    TPangoFont& Get(const TReportFont& font) {
        const auto key = std::make_tuple(font.Points, font.Bold, font.Italic);
        auto found = fonts_.find(key);
        if (found == fonts_.end())
            found =
                fonts_.emplace(key, std::make_unique<TPangoFont>(context_, MeasureFonts().Get(font))).first;
        return *found->second;
    }

  private:
    PangoContext* context_;
    std::map<std::tuple<double, bool, bool>, std::unique_ptr<TPangoFont>> fonts_;
};
} // namespace

// `run` is to be used only after true: Ascent and Font are set last, so after a failure a reused
// run still holds those of an earlier text.
bool ShapeGlyphRun(const std::string& text, const TReportFont& font, TGlyphRun& run) {
    if (text.find('\n') != std::string::npos) return false;
    thread_local TReportFonts fonts;
    TPangoFont& loaded = fonts.Get(font);
    if (!loaded.Glyphs()) return false;
    thread_local std::u32string decoded;
    decoded = Utf8Decode(text, TMalformedUtf8::Replace);
    if (!loaded.Glyphs()->Place(decoded, run.Glyphs, run.Width)) return false;
    run.Ascent = loaded.Ascent();
    run.Font = loaded.Scaled();
    return true;
}

TPangoTextMeasure::TPangoTextMeasure()
    : context_(pango_font_map_create_context(pango_cairo_font_map_get_default())) {
    ApplyUnhintedFontOptions(context_);
    layout_ = pango_layout_new(context_);
}

TPangoTextMeasure::~TPangoTextMeasure() {
    g_object_unref(layout_);
    g_object_unref(context_);
}

double TPangoTextMeasure::TextWidth(const std::string& text, const TReportFont& font) {
    const std::string drawable = DrawableText(text);
    if (TGlyphRun run; ShapeGlyphRun(drawable, font, run)) return run.Width;
    pango_layout_set_font_description(layout_, MeasureFonts().Get(font));
    // A WrappedHeight call may have left its width on the shared layout; -1 turns wrapping off
    // again. With line breaks in the text the result is the width of the widest line.
    pango_layout_set_width(layout_, -1);
    pango_layout_set_text(layout_, drawable.c_str(), static_cast<int>(drawable.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    return double(logical.width) / PANGO_SCALE;
}

double TPangoTextMeasure::WrappedHeight(const std::string& text, const TReportFont& font, double width) {
    const std::string drawable = DrawableText(text);
    pango_layout_set_font_description(layout_, MeasureFonts().Get(font));
    pango_layout_set_width(layout_, static_cast<int>(width * PANGO_SCALE));
    // A word wider than the whole line is broken between characters. TPageDrawer wraps with the
    // same mode, so the height measured here fits what is drawn.
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_text(layout_, drawable.c_str(), static_cast<int>(drawable.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    return double(logical.height) / PANGO_SCALE;
}

// The caller owns the object and gives it back through KarvoReportMeasureFree, which also takes
// null.
void* KarvoReportMeasureNew() {
    return new TPangoTextMeasure;
}
void KarvoReportMeasureFree(void* measure) {
    delete static_cast<TPangoTextMeasure*>(measure);
}
double KarvoReportTextWidth(void* measure, const std::string& text, const TReportFont& font) {
    return static_cast<TPangoTextMeasure*>(measure)->TextWidth(text, font);
}
double KarvoReportWrappedHeight(void* measure, const std::string& text, const TReportFont& font,
                                double width) {
    return static_cast<TPangoTextMeasure*>(measure)->WrappedHeight(text, font, width);
}
