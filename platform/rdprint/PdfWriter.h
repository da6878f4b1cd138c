#pragma once
// The report as PDF: one PDF page per report page, drawn as the fan-fold form (by the renderer
// module, loaded on first use).
#include "rdprint/PrintJob.h"
#include <ostream>

void WritePdf(const TRDprintJob& job, std::ostream& out); // raises Exception when cairo fails
