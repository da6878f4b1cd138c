#include "report/render/PangoTextMeasure.h"
#include "report/render/ReportRendererEntryPoints.h"
#include "rtl/Exceptions.h"
#include <algorithm>
#include <cairo-pdf.h>
#include <cmath>
#include <memory>
#include <optional>
#include <pango/pangocairo.h>
#include <sstream>

namespace {
struct SurfaceDestroy {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDestroy {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct LayoutUnref {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDestroy>;

void SetColor(cairo_t* cr, uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// Draws the pages of one report on one cairo context, reusing a layout and its fonts.
class TPageDrawer {
  public:
    explicit TPageDrawer(cairo_t* cr) : cr_(cr), layout_(pango_cairo_create_layout(cr)) {
        ApplyReportFontOptions(pango_layout_get_context(layout_.get()));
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
        if (image.Width <= 0 || image.Height <= 0 || item.Width <= 0 || item.Height <= 0) return;
        SurfacePtr surface(cairo_image_surface_create_for_data(
            const_cast<unsigned char*>(image.Pixels.data()), CAIRO_FORMAT_ARGB32, image.Width, image.Height,
            image.Stride));
        cairo_save(cr_);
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
            pango_layout_set_width(layout, -1);
            pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
        }
        pango_layout_set_text(layout, drawable.c_str(), static_cast<int>(drawable.size()));
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        const double textWidth = double(logical.width) / PANGO_SCALE;
        const double textHeight = double(logical.height) / PANGO_SCALE;
        const double x = item.WordWrap ? item.Left : AlignedLeft(item, textWidth);
        const bool clip = BeginClip(item, textWidth, textHeight);
        SetColor(cr_, item.Color);
        cairo_move_to(cr_, x, item.Top);
        pango_cairo_show_layout(cr_, layout);
        if (clip) cairo_restore(cr_);
    }

    void DrawGlyphs(const TPlacedItem& item) {
        const double x = AlignedLeft(item, run_.Width), baseline = item.Top + run_.Ascent;
        glyphs_.clear();
        for (const TGlyphRun::Glyph& g : run_.Glyphs)
            glyphs_.push_back({g.Index, x + g.X, baseline + g.Y});
        const bool clip = BeginClip(item, run_.Width, 2 * run_.Ascent);
        SetColor(cr_, item.Color);
        cairo_set_scaled_font(cr_, run_.Font);
        cairo_show_glyphs(cr_, glyphs_.data(), static_cast<int>(glyphs_.size()));
        if (clip) cairo_restore(cr_);
    }

    static double AlignedLeft(const TPlacedItem& item, double textWidth) {
        if (item.Alignment == taRightJustify) return item.Left + item.Width - textWidth;
        if (item.Alignment == taCenter) return item.Left + (item.Width - textWidth) / 2;
        return item.Left;
    }

    // Text wider than its box is cut at the box's sides; a line keeps its descenders even when the
    // box is a little lower than the font. True when a clip was pushed.
    bool BeginClip(const TPlacedItem& item, double textWidth, double textHeight) {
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

cairo_status_t WriteToStream(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::ostream*>(closure);
    out->write(reinterpret_cast<const char*>(data), length);
    return out->good() ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void PaintWhite(cairo_t* cr, const TReportDocument& document) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, document.PageWidth, document.PageHeight);
    cairo_fill(cr);
}
} // namespace

void KarvoReportWritePdf(const TReportDocument& document, std::ostream& out) {
    constexpr double kPointsPerPixel = 72.0 / 96.0;
    SurfacePtr surface(cairo_pdf_surface_create_for_stream(
        WriteToStream, &out, document.PageWidth * kPointsPerPixel, document.PageHeight * kPointsPerPixel));
    {
        ContextPtr cr(cairo_create(surface.get()));
        cairo_scale(cr.get(), kPointsPerPixel, kPointsPerPixel);
        TPageDrawer drawer(cr.get());
        for (const TReportPage& page : document.Pages) {
            drawer.Draw(page);
            cairo_show_page(cr.get());
        }
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
            throw Exception(std::string("Cannot draw the report: ") +
                            cairo_status_to_string(cairo_status(cr.get())));
    }
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw Exception(std::string("Cannot write the report: ") +
                        cairo_status_to_string(cairo_surface_status(surface.get())));
}

std::string KarvoReportPagePng(const TReportDocument& document, int pageNumber, double dpi) {
    if (pageNumber < 1 || pageNumber > static_cast<int>(document.Pages.size()))
        throw EListError("Page " + std::to_string(pageNumber) + " does not exist");
    const double scale = dpi / 96.0;
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                                  static_cast<int>(std::ceil(document.PageWidth * scale)),
                                                  static_cast<int>(std::ceil(document.PageHeight * scale))));
    {
        ContextPtr cr(cairo_create(surface.get()));
        cairo_scale(cr.get(), scale, scale);
        PaintWhite(cr.get(), document);
        TPageDrawer(cr.get()).Draw(document.Pages[static_cast<size_t>(pageNumber - 1)]);
    }
    std::string png;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), AppendBytes, &png);
    if (status != CAIRO_STATUS_SUCCESS)
        throw Exception(std::string("Cannot render the page: ") + cairo_status_to_string(status));
    return png;
}
