#include "rdprint/PdfWriter.h"
#include "rdprint/LazyModule.h"
#include "rdprint/render/RendererEntryPoints.h"

void WritePdf(const TRDprintJob& job, std::ostream& out) {
    LazyModuleFunction<TWritePdfFunction>(kRendererModule, kWritePdfSymbol)(job, out);
}
