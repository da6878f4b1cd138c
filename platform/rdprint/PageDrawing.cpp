/*
 * Paints a report page on a cairo context, in points: the blank form first, then the items over
 * it, clipped to the text area. DrawItem borrows a layout from TextStyles and replaces its text
 * before measuring and showing it, so items of equal emphasis share one layout. Each save is
 * paired with a restore, which keeps an item's scaling from the next item and the clip from the
 * caller.
 */
#include "rdprint/PageDrawing.h"
#include "rdprint/Color.h"
#include "rdprint/PageGeometry.h"
#include "rdprint/Utf8.h"
#include <algorithm>
#include <memory>
#include <pango/pangocairo.h>

namespace {
constexpr double kPoints = 72.0;

struct AttrListUnref {
    void operator()(PangoAttrList* p) const { pango_attr_list_unref(p); }
};

void DrawForm(cairo_t* cr, const TRDprintJob& job) {
    const double width = PageWidthInches(job) * kPoints;
    const double height = PageHeightInches(job) * kPoints;
    const double left = kTractorStripInches * kPoints;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
    // Half-inch green bars over the text area, as on listing paper.
    cairo_set_source_rgb(cr, 0.89, 0.95, 0.89);
    // The last bar is cut at the page's end: 50 lines at 6 per inch make 600 points, so the bar
    // starting at 576 is 24 high, not 36.
    for (double y = 0; y < height; y += kPoints)
        cairo_rectangle(cr, left, y, FormWidthInches(job) * kPoints, std::min(kPoints / 2, height - y));
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
    cairo_set_line_width(cr, 0.5);
    for (double y = kPoints / 4; y < height; y += kPoints / 2) {
        for (double x : {left / 2, width - left / 2}) {
            // Without a new sub-path, cairo would join each ring to the one before with a line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, kPoints * 0.07, 0, 2 * G_PI);
        }
    }
    cairo_stroke(cr);
}

// Text as it can be drawn: malformed bytes already decode to U+FFFD, controls become '?'.
std::string Drawable(const std::u32string& text) {
    std::u32string printable = text;
    // Replacing one for one keeps the character count, from which DrawItem computes the width.
    for (char32_t& c : printable)
        if (IsControlCharacter(c)) c = U'?';
    return Utf8Encode(printable);
}

void SetColor(cairo_t* cr, int color) {
    if (color == clNone || color < 0 || color > 0xFFFFFF) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        return;
    }
    // Red is the lowest byte: 0x0000FF gives (1, 0, 0).
    cairo_set_source_rgb(cr, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                         ((color >> 16) & 0xFF) / 255.0);
}

void DrawItem(cairo_t* cr, TextStyles& styles, const TRDprintJob& job, const TRDprintItem& item);
} // namespace

struct TextStyles::Style {
    PangoFontDescription* font = nullptr;
    PangoLayout* layout = nullptr;
    ~Style() {
        if (layout) g_object_unref(layout);
        if (font) pango_font_description_free(font);
    }
};

TextStyles::TextStyles(cairo_t* cr, const TRDprintJob& job)
    : cr_(cr), lineHeight_(kPoints / job.LinesPerInch) {}
// Defined here, where Style is complete, because the unique_ptr members need that to delete it.
TextStyles::~TextStyles() = default;

TextStyles::Style& TextStyles::ForEmphasis(int emphasis) {
    // The masked emphasis is the slot's index, so it has to stay below the array's size of 8.
    auto& style = styles_[emphasis & rdStyle::EmphasisMask];
    if (style) return *style;
    style = std::make_unique<Style>();
    style->font = pango_font_description_from_string("DejaVu Sans Mono");
    // An absolute size is in device units, free of the font resolution: 6 lines per inch give 12 *
    // 0.75 = 9.
    pango_font_description_set_absolute_size(style->font, lineHeight_ * 0.75 * PANGO_SCALE);
    if (emphasis & rdStyle::Bold) pango_font_description_set_weight(style->font, PANGO_WEIGHT_BOLD);
    if (emphasis & rdStyle::Italic) pango_font_description_set_style(style->font, PANGO_STYLE_ITALIC);
    style->layout = pango_cairo_create_layout(cr_);
    pango_layout_set_font_description(style->layout, style->font);
    std::unique_ptr<PangoAttrList, AttrListUnref> attributes(pango_attr_list_new());
    // A new attribute covers the text from start to end whatever its length, so it also fits texts
    // set later. The list takes ownership of it.
    if (emphasis & rdStyle::Underline)
        pango_attr_list_insert(attributes.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    // The layout holds its own reference to the list, so ours can be dropped on return.
    pango_layout_set_attributes(style->layout, attributes.get());
    return *style;
}

namespace {
void DrawItem(cairo_t* cr, TextStyles& styles, const TRDprintJob& job, const TRDprintItem& item) {
    const std::u32string text = Utf8Decode(item.Text, TMalformedUtf8::Replace);
    if (text.empty()) return;
    const double lineHeight = kPoints / job.LinesPerInch;
    PangoLayout* layout = styles.ForEmphasis(item.Emphasis).layout;
    const std::string drawable = Drawable(text);
    pango_layout_set_text(layout, drawable.c_str(), static_cast<int>(drawable.size()));

    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double naturalWidth = double(logical.width) / PANGO_SCALE;
    const double naturalHeight = double(logical.height) / PANGO_SCALE;
    // Squeeze or stretch the glyphs to the item's pitch, as the print head does.
    const double pitchWidth = double(text.size()) * kPoints / item.Cpi;
    cairo_save(cr);
    // Moved before scaling, so the squeeze does not shift the start. With a 10 cpi grid, column 11
    // starts at 0.5 + 1 inch, or 108 points.
    cairo_translate(cr, ColumnLeftInches(job, item.Column) * kPoints,
                    RowTopInches(job, item.Row) * kPoints + (lineHeight - naturalHeight) / 2);
    // Only the width is scaled; a text without width would divide by zero.
    if (naturalWidth > 0) cairo_scale(cr, pitchWidth / naturalWidth, 1);
    SetColor(cr, item.Color);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
}
} // namespace

void DrawPage(cairo_t* cr, const TRDprintJob& job, const TRDprintPage& page, TextStyles* styles) {
    cairo_save(cr);
    DrawForm(cr, job);
    // What lies right of the last column does not reach the paper.
    cairo_rectangle(cr, kTractorStripInches * kPoints, 0, FormWidthInches(job) * kPoints,
                    PageHeightInches(job) * kPoints);
    // Set after DrawForm, since the tractor holes lie outside this area.
    cairo_clip(cr);
    std::unique_ptr<TextStyles> own;
    // A set passed in must have been made for this same context, because its layouts are bound to
    // it; `own` keeps a local set alive until the page is done.
    if (!styles) styles = (own = std::make_unique<TextStyles>(cr, job)).get();
    std::vector<size_t> order;
    SortedOrder(page, order);
    for (const size_t i : order)
        DrawItem(cr, *styles, job, page.Items[i]);
    cairo_restore(cr);
}
