/*
 * Draws the laid out pages of a report with cairo, either all of them as a PDF into a stream or a
 * single one as a PNG. Both entry points first scale the context, so that the drawer can use the
 * layout's pixels of 96 per inch, and only then create a TPageDrawer on it. The drawer paints the
 * items in list order, later ones over earlier ones. Text is drawn from placed glyphs where
 * ShapeGlyphRun succeeds and through a pango layout otherwise, with alignment and clipping shared
 * by the two ways.
 */
#include "render/cairo/PageOutput.h"
#include "render/cairo/PangoFont.h"
#include "report/render/PangoTextMeasure.h"
#include "report/render/ReportRendererEntryPoints.h"
#include "rtl/Exceptions.h"
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <pango/pangocairo.h>

namespace {
struct LayoutUnref {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, TCairoSurfaceDestroy>;

// The colour is read as 0xRRGGBB: 0xFF8000 gives red 1.0, green 128 / 255 = 0.502 and blue 0.
void SetColor(cairo_t* cr, uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// Draws the pages of one report on one cairo context, reusing a layout and its fonts.
class TPageDrawer {
  public:
    explicit TPageDrawer(cairo_t* cr) : cr_(cr), layout_(pango_cairo_create_layout(cr)) {
        ApplyUnhintedFontOptions(pango_layout_get_context(layout_.get()));
        // The layout was created before its context got the font options, so it has to be told to
        // drop what it worked out under the old ones.
        pango_layout_context_changed(layout_.get());
    }

    void Draw(const TReportPage& page) {
        lastFont_.reset();
        for (const TPlacedItem& item : page.Items) {
            switch (item.Kind) {
            case pkFill:
                SetColor(cr_, item.Color);
                cairo_rectangle(cr_, item.Left, item.Top, item.Width, item.Height);
                cairo_fill(cr_);
                break;
            case pkLine:
                SetColor(cr_, item.Color);
                cairo_set_line_width(cr_, item.PenWidth);
                cairo_move_to(cr_, item.Left, item.Top);
                // Width and Height are the offsets to the end point: Left 10, Top 20, Width 0,
                // Height 14 is a vertical line from (10, 20) to (10, 34).
                cairo_line_to(cr_, item.Left + item.Width, item.Top + item.Height);
                cairo_stroke(cr_);
                break;
            case pkImage:
                DrawImage(item);
                break;
            case pkText:
                DrawText(item);
                break;
            }
        }
    }

  private:
    void DrawImage(const TPlacedItem& item) {
        const TReportImage& image = *item.Image;
        // An empty image or box would lead to a division by zero or a zero scale, which puts the
        // cairo context into an error state and stops all later drawing.
        if (image.Width <= 0 || image.Height <= 0 || item.Width <= 0 || item.Height <= 0) return;
        // The surface uses the image's pixels in place, so they must stay alive while it does.
        SurfacePtr surface(cairo_image_surface_create_for_data(
            const_cast<unsigned char*>(image.Pixels.data()), CAIRO_FORMAT_ARGB32, image.Width, image.Height,
            image.Stride));
        cairo_save(cr_);
        // The clip is set in page coordinates and so has to come before the translate and scale.
        // The two axes are scaled separately, filling the box without keeping the proportions: an
        // image 100 wide in a box 200 wide is scaled by 2.
        cairo_rectangle(cr_, item.Left, item.Top, item.Width, item.Height);
        cairo_clip(cr_);
        cairo_translate(cr_, item.Left, item.Top);
        cairo_scale(cr_, item.Width / image.Width, item.Height / image.Height);
        cairo_set_source_surface(cr_, surface.get(), 0, 0);
        cairo_paint(cr_);
        cairo_restore(cr_);
    }

    void DrawText(const TPlacedItem& item) {
        if (item.Text.empty()) return;
        const std::string drawable = DrawableText(item.Text);
        if (!item.WordWrap && ShapeGlyphRun(drawable, item.Font, run_)) {
            DrawGlyphs(item);
            return;
        }
        PangoLayout* layout = layout_.get();
        // DrawGlyphs leaves the layout alone, so lastFont_ still tells which font the layout has
        // after texts drawn from glyphs.
        if (lastFont_ != item.Font) {
            pango_layout_set_font_description(layout, fonts_.Get(item.Font));
            lastFont_ = item.Font;
        }
        if (item.WordWrap) {
            pango_layout_set_width(layout, static_cast<int>(item.Width * PANGO_SCALE));
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
            pango_layout_set_alignment(layout, item.Alignment == taRightJustify ? PANGO_ALIGN_RIGHT
                                               : item.Alignment == taCenter     ? PANGO_ALIGN_CENTER
                                                                                : PANGO_ALIGN_LEFT);
        } else {
            // The layout is shared, so the width and alignment of an earlier wrapped text must be
            // undone. Lines of an unwrapped text start at the same left edge, and AlignedLeft
            // places them as one block.
            pango_layout_set_width(layout, -1);
            pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
        }
        pango_layout_set_text(layout, drawable.c_str(), static_cast<int>(drawable.size()));
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        const double textWidth = double(logical.width) / PANGO_SCALE;
        const double textHeight = double(logical.height) / PANGO_SCALE;
        // Pango has already aligned a wrapped text within the box's width; AlignedLeft would shift
        // it a second time.
        const double x = item.WordWrap ? item.Left : AlignedLeft(item, textWidth);
        const bool clip = BeginClip(item, textWidth, textHeight);
        SetColor(cr_, item.Color);
        cairo_move_to(cr_, x, item.Top);
        pango_cairo_show_layout(cr_, layout);
        if (clip) cairo_restore(cr_);
    }

    // Relies on run_ as DrawText has just filled it. With Top 100 and Ascent 11 the baseline is at
    // 111, and a clip is at least 22 high, which leaves room below the baseline.
    void DrawGlyphs(const TPlacedItem& item) {
        const double x = AlignedLeft(item, run_.Width), baseline = item.Top + run_.Ascent;
        glyphs_.clear();
        for (const cairo_glyph_t& g : run_.Glyphs)
            glyphs_.push_back({g.index, x + g.x, baseline + g.y});
        const bool clip = BeginClip(item, run_.Width, 2 * run_.Ascent);
        SetColor(cr_, item.Color);
        cairo_set_scaled_font(cr_, run_.Font);
        cairo_show_glyphs(cr_, glyphs_.data(), static_cast<int>(glyphs_.size()));
        if (clip) cairo_restore(cr_);
    }

    // In a box with Left 10 and Width 100, a text 40 wide starts at 70 when right aligned and at
    // 40 when centred. A text 140 wide starts at -30 or -10, to the left of the box, and BeginClip
    // cuts it.
    static double AlignedLeft(const TPlacedItem& item, double textWidth) {
        if (item.Alignment == taRightJustify) return item.Left + item.Width - textWidth;
        if (item.Alignment == taCenter) return item.Left + (item.Width - textWidth) / 2;
        return item.Left;
    }

    // Text wider than its box is cut at the box's sides; a line keeps its descenders even when the
    // box is a little lower than the font. True when a clip was pushed.
    bool BeginClip(const TPlacedItem& item, double textWidth, double textHeight) {
        // Up to half a pixel too wide is drawn whole. Only the width decides; a text that is
        // merely too high is not cut.
        if (textWidth <= item.Width + 0.5) return false;
        cairo_save(cr_);
        cairo_rectangle(cr_, item.Left, item.Top, item.Width, std::max(item.Height, textHeight));
        cairo_clip(cr_);
        return true;
    }

    cairo_t* cr_;
    std::unique_ptr<PangoLayout, LayoutUnref> layout_;
    TFontCache fonts_;
    std::optional<TReportFont> lastFont_;
    TGlyphRun run_;
    std::vector<cairo_glyph_t> glyphs_;
};

} // namespace

void KarvoReportWritePdf(const TReportDocument& document, std::ostream& out) {
    constexpr double kPointsPerPixel = 72.0 / 96.0;
    TPdfPages pdf(out, document.PageWidth * kPointsPerPixel, document.PageHeight * kPointsPerPixel);
    cairo_scale(pdf.Context(), kPointsPerPixel, kPointsPerPixel);
    {
        // The inner block destroys the drawer and its layout before the PDF is finished.
        TPageDrawer drawer(pdf.Context());
        for (const TReportPage& page : document.Pages) {
            drawer.Draw(page);
            pdf.EndPage();
        }
    }
    pdf.Finish();
}

// Pages count from 1, so a report without pages throws for every number. Sizes are rounded up to
// keep a partly covered last pixel: at 144 dpi the scale is 1.5 and a width of 793.7 gives
// 1190.55, hence 1191 pixels.
std::string KarvoReportPagePng(const TReportDocument& document, int pageNumber, double dpi) {
    if (pageNumber < 1 || pageNumber > static_cast<int>(document.Pages.size()))
        throw EListError("Page " + std::to_string(pageNumber) + " does not exist");
    const double scale = dpi / 96.0;
    return DrawPngPage(static_cast<int>(std::ceil(document.PageWidth * scale)),
                       static_cast<int>(std::ceil(document.PageHeight * scale)), [&](cairo_t* cr) {
                           cairo_scale(cr, scale, scale);
                           TPageDrawer(cr).Draw(document.Pages[static_cast<size_t>(pageNumber - 1)]);
                       });
}
