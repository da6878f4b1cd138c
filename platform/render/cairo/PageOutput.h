#pragma once
// The outputs of drawn pages: a PDF document written onto a stream, and one page as a PNG picture.
// Both renderers draw their pages in points or pixels on the context these give them.
#include <cairo.h>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

struct TCairoSurfaceDestroy {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct TCairoDestroy {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// PDF 1.4 (every page object readable as plain text), pages of one size in points.
class TPdfPages {
  public:
    TPdfPages(std::ostream& out, double widthPoints, double heightPoints);
    ~TPdfPages();
    TPdfPages(const TPdfPages&) = delete;
    TPdfPages& operator=(const TPdfPages&) = delete;

    cairo_t* Context() const { return cr_.get(); }
    void EndPage() { cairo_show_page(cr_.get()); }
    // Writes the rest of the document; raises Exception when drawing or writing failed.
    void Finish();

  private:
    std::unique_ptr<cairo_surface_t, TCairoSurfaceDestroy> surface_;
    std::unique_ptr<cairo_t, TCairoDestroy> cr_;
};

// A white opaque picture of `width` x `height` pixels drawn by `draw`, as PNG bytes; raises
// Exception when cairo fails.
std::string DrawPngPage(int width, int height, const std::function<void(cairo_t*)>& draw);
