#pragma once
// Draws one page of a report as the fan-fold form (green bars, tractor-feed holes), each item in
// a monospaced font at its pitch, in points (1/72 inch). Used by the PDF and the page images;
// internal to the component.
#include "rdprint/PrintJob.h"
#include <cairo.h>

void DrawPage(cairo_t* cr, const TRDprintJob& job, const TRDprintPage& page);
