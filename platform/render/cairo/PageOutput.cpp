/*
 * Runs cairo drawing into two kinds of output through write callbacks: a PDF that goes to a stream
 * as cairo produces it, and a PNG collected in a string. For a PDF, the caller draws on the
 * context, ends each page and then calls Finish once, after which the context is gone. Errors stay
 * in cairo's status values while drawing and become exceptions only at the end.
 */
#include "render/cairo/PageOutput.h"
#include "rtl/Exceptions.h"
#include <cairo-pdf.h>

namespace {
cairo_status_t WriteToStream(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::ostream*>(closure);
    out->write(reinterpret_cast<const char*>(data), length);
    return out->good() ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}
} // namespace

// The surface keeps the address of `out`, so the stream must outlive this object.
TPdfPages::TPdfPages(std::ostream& out, double widthPoints, double heightPoints)
    : surface_(cairo_pdf_surface_create_for_stream(WriteToStream, &out, widthPoints, heightPoints)) {
    cairo_pdf_surface_restrict_to_version(surface_.get(), CAIRO_PDF_VERSION_1_4);
    cr_.reset(cairo_create(surface_.get()));
}

TPdfPages::~TPdfPages() = default;

void TPdfPages::Finish() {
    // Read before the context is released, because a drawing error is kept in the context.
    const cairo_status_t drawn = cairo_status(cr_.get());
    cr_.reset();
    if (drawn != CAIRO_STATUS_SUCCESS)
        throw Exception(std::string("Cannot draw the PDF: ") + cairo_status_to_string(drawn));
    cairo_surface_finish(surface_.get());
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
        throw Exception(std::string("Cannot write the PDF: ") +
                        cairo_status_to_string(cairo_surface_status(surface_.get())));
}

std::string DrawPngPage(int width, int height, const std::function<void(cairo_t*)>& draw) {
    std::unique_ptr<cairo_surface_t, TCairoSurfaceDestroy> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    {
        std::unique_ptr<cairo_t, TCairoDestroy> cr(cairo_create(surface.get()));
        // A new image is all zero, which is black in RGB24.
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
        draw(cr.get());
    }
    std::string png;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), AppendBytes, &png);
    if (status != CAIRO_STATUS_SUCCESS)
        throw Exception(std::string("Cannot render the page: ") + cairo_status_to_string(status));
    return png;
}
