#include "rdprint/render/PageDrawing.h"
#include "rdprint/Color.h"
#include "rdprint/PageGeometry.h"
#include "rdprint/Utf8.h"
#include "render/cairo/PangoFont.h"
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {
constexpr double kPoints = kPointsPerInch;

struct AttrListUnref {
    void operator()(PangoAttrList* p) const { pango_attr_list_unref(p); }
};

// Text as it can be drawn: malformed bytes already decode to U+FFFD, controls become '?'.
void MakeDrawable(std::u32string& text) {
    for (char32_t& c : text)
        if (IsControlCharacter(c)) c = U'?';
}

void SetColor(cairo_t* cr, int color) {
    const int drawn = DrawnColor(color);
    cairo_set_source_rgb(cr, (drawn & 0xFF) / 255.0, ((drawn >> 8) & 0xFF) / 255.0,
                         ((drawn >> 16) & 0xFF) / 255.0);
}
} // namespace

// A style draws a text the way its pango layout would, but a text of plain letters is placed
// glyph by glyph from the font's own characters: in a monospaced font with no shaping to do, every
// glyph takes the same advance, so the layout's work is known beforehand. Anything else (a
// character the font lacks or that could combine, underlining) goes through the layout.
struct TextStyles::Style {
    PangoFontDescription* font = nullptr;
    PangoLayout* layout = nullptr;
    std::unique_ptr<TPangoFont> loaded;           // the font the layout picks for characters it has
    bool glyphs = false;                          // glyph by glyph is possible for this style
    double advance = 0, height = 0, baseline = 0; // as the layout places and measures a line
    double fontAdvance = -1;                      // the font's own advance of "0", before rounding

    static constexpr char32_t kPlainEnd = 0x300; // Latin letters and signs; combining marks start here

    ~Style() {
        loaded.reset();
        if (layout) g_object_unref(layout);
        if (font) pango_font_description_free(font);
    }

    // The glyph of a plain character with the font's common advance, or 0.
    long Glyph(char32_t c) {
        if (c >= kPlainEnd || c == 0xAD) return 0; // a soft hyphen shows only at a line break
        const TGlyphCache::TGlyph& glyph = loaded->Glyphs()->Of(c);
        return glyph.Index != 0 && std::abs(glyph.Advance - fontAdvance) < 1e-6 ? long(glyph.Index) : 0;
    }

    // The text's glyphs placed one advance apart on the baseline; false when it needs the layout.
    bool Place(const std::u32string& text, std::vector<cairo_glyph_t>& out) {
        if (!glyphs) return false;
        out.resize(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            const long g = Glyph(text[i]);
            if (g == 0) return false;
            out[i] = {static_cast<unsigned long>(g), double(i) * advance, baseline};
        }
        return true;
    }
};

TextStyles::TextStyles(cairo_t* cr, const TRDprintJob& job) : cr_(cr), job_(job) {}

TextStyles::~TextStyles() {
    if (form_) cairo_surface_destroy(form_);
}

TextStyles::Style& TextStyles::ForEmphasis(int emphasis) {
    auto& style = styles_[emphasis & rdStyle::EmphasisMask];
    if (style) return *style;
    style = std::make_unique<Style>();
    style->font = pango_font_description_from_string("DejaVu Sans Mono");
    pango_font_description_set_absolute_size(style->font, FontSizePoints(job_) * PANGO_SCALE);
    if (emphasis & rdStyle::Bold) pango_font_description_set_weight(style->font, PANGO_WEIGHT_BOLD);
    if (emphasis & rdStyle::Italic) pango_font_description_set_style(style->font, PANGO_STYLE_ITALIC);
    style->layout = pango_cairo_create_layout(cr_);
    pango_layout_set_font_description(style->layout, style->font);
    std::unique_ptr<PangoAttrList, AttrListUnref> attributes(pango_attr_list_new());
    if (emphasis & rdStyle::Underline)
        pango_attr_list_insert(attributes.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango_layout_set_attributes(style->layout, attributes.get());

    // The one-line measures of the font, from the layout itself.
    pango_layout_set_text(style->layout, "0", 1);
    PangoRectangle logical;
    pango_layout_get_extents(style->layout, nullptr, &logical);
    style->advance = double(logical.width) / PANGO_SCALE;
    style->height = double(logical.height) / PANGO_SCALE;
    style->baseline = double(pango_layout_get_baseline(style->layout)) / PANGO_SCALE;
    style->loaded = std::make_unique<TPangoFont>(pango_layout_get_context(style->layout), style->font);
    // The layout rounds every glyph's place; a glyph qualifies when the font gives it the advance
    // of "0", so the layout would round it the same.
    if (style->loaded->Glyphs() && style->advance > 0 && !(emphasis & rdStyle::Underline))
        style->fontAdvance = style->loaded->Glyphs()->Of(U'0').Advance;
    style->glyphs = style->fontAdvance > 0;
    return *style;
}

void TextStyles::DrawForm() {
    const double width = PageWidthInches(job_) * kPoints;
    const double height = PageHeightInches(job_) * kPoints;
    const double left = kTractorStripInches * kPoints;
    cairo_t* cr = cr_;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
    if (!form_) {
        cairo_rectangle_t extents{0, 0, width, height};
        form_ = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
        cairo_t* rc = cairo_create(form_);
        cairo_set_source_rgb(rc, kFormBarRgb[0], kFormBarRgb[1], kFormBarRgb[2]);
        ForEachFormBar(job_, [&](double top, double barHeight) {
            cairo_rectangle(rc, left, top, FormWidthInches(job_) * kPoints, barHeight);
        });
        cairo_fill(rc);
        cairo_set_source_rgb(rc, kTractorHoleGrey, kTractorHoleGrey, kTractorHoleGrey);
        cairo_set_line_width(rc, kTractorHoleLineWidth);
        ForEachTractorHole(job_, [&](double x, double y) {
            cairo_new_sub_path(rc);
            cairo_arc(rc, x, y, kTractorHoleRadiusPoints, 0, 2 * G_PI);
        });
        cairo_stroke(rc);
        cairo_destroy(rc);
    }
    cairo_set_source_surface(cr, form_, 0, 0);
    cairo_paint(cr);
}

namespace {
// Glyphs of one style, pitch and colour, gathered from several items to be shown in one call: the
// squeeze to the pitch is the same for all of them, so each item's place folds into its glyphs.
struct GlyphRun {
    TextStyles::Style* style;
    int cpi, color;
    std::vector<cairo_glyph_t> glyphs;
};

class PageText {
  public:
    PageText(cairo_t* cr, TextStyles& styles, const TRDprintJob& job, bool oneColor)
        : cr_(cr), styles_(styles), job_(job), oneColor_(oneColor) {}

    void Add(const TRDprintItem& item) {
        std::u32string text = Utf8Decode(job_.Text(item), TMalformedUtf8::Replace);
        if (text.empty()) return;
        MakeDrawable(text);
        TextStyles::Style& style = styles_.ForEmphasis(item.Emphasis);
        // Over another colour the drawing order shows, so runs are kept in order then.
        if (!style.Place(text, placed_)) {
            if (!oneColor_) Flush();
            DrawWithLayout(item, style, text);
            return;
        }
        GlyphRun& run = RunFor(style, item.Cpi, item.Color);
        const double squeeze = Squeeze(style, item.Cpi);
        const double left = ColumnLeftInches(job_, item.Column) * kPoints / squeeze;
        const double top =
            RowTopInches(job_, item.Row) * kPoints + (LineHeightPoints(job_) - style.height) / 2;
        for (cairo_glyph_t g : placed_)
            run.glyphs.push_back({g.index, left + g.x, top + g.y});
    }

    void Flush() {
        for (GlyphRun& run : runs_) {
            cairo_save(cr_);
            cairo_scale(cr_, Squeeze(*run.style, run.cpi), 1);
            SetColor(cr_, run.color);
            cairo_set_scaled_font(cr_, run.style->loaded->Glyphs()->Font());
            cairo_show_glyphs(cr_, run.glyphs.data(), int(run.glyphs.size()));
            cairo_restore(cr_);
        }
        runs_.clear();
    }

  private:
    // Glyphs one advance apart stretched to the pitch, as the print head does.
    static double Squeeze(const TextStyles::Style& style, int cpi) { return kPoints / cpi / style.advance; }

    GlyphRun& RunFor(TextStyles::Style& style, int cpi, int color) {
        auto same = [&](const GlyphRun& r) { return r.style == &style && r.cpi == cpi && r.color == color; };
        if (oneColor_) {
            for (GlyphRun& r : runs_)
                if (same(r)) return r;
        } else if (!runs_.empty() && same(runs_.back())) {
            return runs_.back();
        } else {
            Flush();
        }
        runs_.push_back({&style, cpi, color, {}});
        return runs_.back();
    }

    void DrawWithLayout(const TRDprintItem& item, TextStyles::Style& style, const std::u32string& text) {
        const std::string drawable = Utf8Encode(text);
        pango_layout_set_text(style.layout, drawable.c_str(), static_cast<int>(drawable.size()));
        PangoRectangle logical;
        pango_layout_get_extents(style.layout, nullptr, &logical);
        const double naturalWidth = double(logical.width) / PANGO_SCALE;
        const double naturalHeight = double(logical.height) / PANGO_SCALE;
        const double pitchWidth = double(text.size()) * kPoints / item.Cpi;
        cairo_save(cr_);
        cairo_translate(cr_, ColumnLeftInches(job_, item.Column) * kPoints,
                        RowTopInches(job_, item.Row) * kPoints +
                            (LineHeightPoints(job_) - naturalHeight) / 2);
        if (naturalWidth > 0) cairo_scale(cr_, pitchWidth / naturalWidth, 1);
        SetColor(cr_, item.Color);
        cairo_move_to(cr_, 0, 0);
        pango_cairo_show_layout(cr_, style.layout);
        cairo_restore(cr_);
    }

    cairo_t* cr_;
    TextStyles& styles_;
    const TRDprintJob& job_;
    const bool oneColor_;
    std::vector<GlyphRun> runs_;
    std::vector<cairo_glyph_t> placed_;
};

} // namespace

void DrawPage(cairo_t* cr, const TRDprintJob& job, const TRDprintPage& page, TextStyles* styles) {
    cairo_save(cr);
    std::unique_ptr<TextStyles> own;
    if (!styles) styles = (own = std::make_unique<TextStyles>(cr, job)).get();
    styles->DrawForm();
    // What lies right of the last column does not reach the paper.
    cairo_rectangle(cr, kTractorStripInches * kPoints, 0, FormWidthInches(job) * kPoints,
                    PageHeightInches(job) * kPoints);
    cairo_clip(cr);
    const std::span<const TRDprintItem> items = job.ItemsOf(page);
    const bool oneColor = std::all_of(items.begin(), items.end(), [&](const TRDprintItem& item) {
        return DrawnColor(item.Color) == DrawnColor(items.front().Color);
    });
    PageText text(cr, *styles, job, oneColor);
    std::vector<size_t> order;
    SortedOrder(items, order);
    for (const size_t i : order)
        text.Add(items[i]);
    text.Flush();
    cairo_restore(cr);
}
