/*
 * Draws the job's pages in order on one PDF context, sharing one set of text styles, and ends each
 * page once drawn.
 */
#include "rdprint/PageGeometry.h"
#include "rdprint/render/PageDrawing.h"
#include "rdprint/render/RendererEntryPoints.h"
#include "render/cairo/PageOutput.h"

// One PDF page per report page (PdfWriter.h).
extern "C" TWritePdfFunction KarvoRdprintWritePdf;
void KarvoRdprintWritePdf(const TRDprintJob& job, std::ostream& out) {
    TPdfPages pdf(out, PageWidthInches(job) * kPointsPerInch, PageHeightInches(job) * kPointsPerInch);
    {
        // The inner scope destroys the styles, which keep the context's pointer, before Finish
        // runs.
        TextStyles styles(pdf.Context(), job);
        for (const TRDprintPage& page : job.Pages) {
            DrawPage(pdf.Context(), job, page, &styles);
            pdf.EndPage();
        }
    }
    pdf.Finish();
}
