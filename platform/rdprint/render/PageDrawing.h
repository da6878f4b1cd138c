#pragma once
// Draws one page of a report as the fan-fold form (green bars, tractor-feed holes), each item in
// a monospaced font at its pitch, in points (1/72 inch). Used by the PDF and the page images.
#include "rdprint/PrintJob.h"
#include <cairo.h>
#include <memory>

// What a document draws on every page, made once: the form's outline as paths, and per emphasis one
// font description, one layout and the font's glyphs by character. Kept for every page drawn on the
// same context.
class TextStyles {
  public:
    TextStyles(cairo_t* cr, const TRDprintJob& job);
    ~TextStyles();
    TextStyles(const TextStyles&) = delete;
    TextStyles& operator=(const TextStyles&) = delete;
    struct Style;
    Style& ForEmphasis(int emphasis);
    void DrawForm(); // the blank form of one page

  private:
    cairo_t* cr_;
    const TRDprintJob& job_;
    std::unique_ptr<Style> styles_[8];
    cairo_surface_t* form_ = nullptr;
};

// Draws with the styles of the caller (one set for a whole document), or with a set of its own.
void DrawPage(cairo_t* cr, const TRDprintJob& job, const TRDprintPage& page, TextStyles* styles = nullptr);
