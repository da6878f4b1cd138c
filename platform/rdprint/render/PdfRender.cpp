#include "rdprint/PageGeometry.h"
#include "rdprint/render/PageDrawing.h"
#include "rdprint/render/RendererEntryPoints.h"
#include "rtl/Exceptions.h"
#include <cairo-pdf.h>
#include <memory>

namespace {
cairo_status_t WriteToStream(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::ostream*>(closure);
    out->write(reinterpret_cast<const char*>(data), length);
    return out->good() ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}
struct SurfaceDestroy {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDestroy {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
} // namespace

// One PDF page per report page (PdfWriter.h).
extern "C" TWritePdfFunction KarvoRdprintWritePdf;
void KarvoRdprintWritePdf(const TRDprintJob& job, std::ostream& out) {
    std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(cairo_pdf_surface_create_for_stream(
        WriteToStream, &out, PageWidthInches(job) * 72, PageHeightInches(job) * 72));
    // PDF 1.4 keeps every page object readable as plain text.
    cairo_pdf_surface_restrict_to_version(surface.get(), CAIRO_PDF_VERSION_1_4);
    {
        std::unique_ptr<cairo_t, ContextDestroy> cr(cairo_create(surface.get()));
        TextStyles styles(cr.get(), job);
        for (const TRDprintPage& page : job.Pages) {
            DrawPage(cr.get(), job, page, &styles);
            cairo_show_page(cr.get());
        }
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
            throw Exception(std::string("Cannot draw the PDF: ") +
                            cairo_status_to_string(cairo_status(cr.get())));
    }
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw Exception(std::string("Cannot write the PDF: ") +
                        cairo_status_to_string(cairo_surface_status(surface.get())));
}
