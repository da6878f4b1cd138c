/*
 * Offers the job to the PDF module first; when that returns false, the renderer module gets the
 * same job and stream.
 */
#include "rdprint/PdfWriter.h"
#include "render/LazyModule.h"
#include "rdprint/pdf/FormPdfEntryPoints.h"
#include "rdprint/render/RendererEntryPoints.h"

void WritePdf(const TRDprintJob& job, std::ostream& out) {
    if (LazyModuleFunction<TWriteFormPdfFunction>(kFormPdfModule, kWriteFormPdfSymbol)(job, out)) return;
    LazyModuleFunction<TWritePdfFunction>(kRendererModule, kWritePdfSymbol)(job, out);
}
