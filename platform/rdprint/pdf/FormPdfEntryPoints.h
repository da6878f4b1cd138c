#pragma once
// The PDF module (libkarvo_rdprint_pdf.so, zlib and fontconfig): the component's own PDF writer,
// loaded on first use through LazyModule.h. PdfWriter.h is the callers' side.
#include "rdprint/PrintJob.h"
#include <ostream>

inline constexpr const char* kFormPdfModule = "libkarvo_rdprint_pdf.so";

// Writes the whole document and returns true; or writes nothing and returns false when the print
// font cannot be embedded or cannot show a character of the texts (the renderer module draws such
// a document). Raises Exception when writing fails.
using TWriteFormPdfFunction = bool(const TRDprintJob& job, std::ostream& out);
inline constexpr const char* kWriteFormPdfSymbol = "KarvoRdprintWriteFormPdf";
