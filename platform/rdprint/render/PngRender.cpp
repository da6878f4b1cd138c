/*
 * Draws one page of a job as a PNG sized from the form and the resolution, after rejecting a
 * number outside the job's pages.
 */
#include "rdprint/PageGeometry.h"
#include "rdprint/render/PageDrawing.h"
#include "rdprint/render/RendererEntryPoints.h"
#include "render/cairo/PageOutput.h"
#include "rtl/Exceptions.h"
#include <cmath>

// One page as a PNG picture (PagePng.h).
extern "C" TRenderPagePngFunction KarvoRdprintRenderPagePng;
std::vector<unsigned char> KarvoRdprintRenderPagePng(const TRDprintJob& job, int pageNumber, double dpi) {
    if (pageNumber < 1 || pageNumber > static_cast<int>(job.Pages.size()))
        throw EListError("Page " + std::to_string(pageNumber) + " does not exist");
    // A part pixel at the edge counts as a whole one: 664.94 becomes 665.
    const std::string png =
        DrawPngPage(static_cast<int>(std::ceil(PageWidthInches(job) * dpi)),
                    static_cast<int>(std::ceil(PageHeightInches(job) * dpi)), [&](cairo_t* cr) {
                        // DrawPage works in points, so at 144 dpi a point covers two pixels.
                        cairo_scale(cr, dpi / kPointsPerInch, dpi / kPointsPerInch);
                        DrawPage(cr, job, job.Pages[size_t(pageNumber - 1)]);
                    });
    return {png.begin(), png.end()};
}
