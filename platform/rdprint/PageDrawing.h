#pragma once
// Draws one page of a report as the fan-fold form (green bars, tractor-feed holes), each item in
// a monospaced font at its pitch, in points (1/72 inch). Used by the PDF and the page images;
// internal to the component.
#include "rdprint/PrintJob.h"
#include <cairo.h>
#include <memory>

// One font description and one text layout per emphasis, made when first needed and kept for
// every item and page drawn on the same context.
class TextStyles {
  public:
    TextStyles(cairo_t* cr, const TRDprintJob& job);
    ~TextStyles();
    TextStyles(const TextStyles&) = delete;
    TextStyles& operator=(const TextStyles&) = delete;
    struct Style;
    Style& ForEmphasis(int emphasis);

  private:
    cairo_t* cr_;
    double lineHeight_;
    std::unique_ptr<Style> styles_[8];
};

// Draws with the styles of the caller (one set for a whole document), or with a set of its own.
void DrawPage(cairo_t* cr, const TRDprintJob& job, const TRDprintPage& page, TextStyles* styles = nullptr);
