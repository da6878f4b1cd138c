#pragma once
// The renderer module (libkarvo_rdprint_render.so, cairo and pango): what the component calls in
// it, loaded on first use through LazyModule.h. PdfWriter.h and PagePng.h are the callers' side.
#include "rdprint/PrintJob.h"
#include <ostream>
#include <vector>

inline constexpr const char* kRendererModule = "libkarvo_rdprint_render.so";

using TWritePdfFunction = void(const TRDprintJob& job, std::ostream& out);
inline constexpr const char* kWritePdfSymbol = "KarvoRdprintWritePdf";

using TRenderPagePngFunction = std::vector<unsigned char>(const TRDprintJob& job, int pageNumber, double dpi);
inline constexpr const char* kRenderPagePngSymbol = "KarvoRdprintRenderPagePng";
