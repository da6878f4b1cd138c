#include "rdprint/PageGeometry.h"
#include "rdprint/render/PageDrawing.h"
#include "rdprint/render/RendererEntryPoints.h"
#include "rtl/Exceptions.h"
#include <cmath>
#include <memory>

namespace {
struct SurfaceDestroy {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDestroy {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}
} // namespace

// One page as a PNG picture (PagePng.h).
extern "C" TRenderPagePngFunction KarvoRdprintRenderPagePng;
std::vector<unsigned char> KarvoRdprintRenderPagePng(const TRDprintJob& job, int pageNumber, double dpi) {
    if (pageNumber < 1 || pageNumber > static_cast<int>(job.Pages.size()))
        throw EListError("Page " + std::to_string(pageNumber) + " does not exist");
    const int width = static_cast<int>(std::ceil(PageWidthInches(job) * dpi));
    const int height = static_cast<int>(std::ceil(PageHeightInches(job) * dpi));
    std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    {
        std::unique_ptr<cairo_t, ContextDestroy> cr(cairo_create(surface.get()));
        cairo_scale(cr.get(), dpi / 72, dpi / 72);
        DrawPage(cr.get(), job, job.Pages[pageNumber - 1]);
    }
    std::vector<unsigned char> png;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), AppendBytes, &png);
    if (status != CAIRO_STATUS_SUCCESS)
        throw Exception(std::string("Cannot render the page: ") + cairo_status_to_string(status));
    return png;
}
