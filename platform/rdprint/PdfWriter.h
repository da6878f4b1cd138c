#pragma once
// The report as PDF: one PDF page per report page, drawn as the fan-fold form. The component's own
// writer (the PDF module, loaded on first use) embeds the print font and writes each item as text;
// a report with a character that font cannot show is drawn by the renderer module (cairo, pango,
// with their font fallback) instead.
#include "rdprint/PrintJob.h"
#include <ostream>

void WritePdf(const TRDprintJob& job, std::ostream& out); // raises Exception when writing fails
