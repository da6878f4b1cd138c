/*
 * Writes the report's PDF in full, then shows the preview form modally with that PDF on offer.
 */
#include "WebPrintPreview.h"
#include "WebScreenDriver.h"
#include "rdprint/PdfWriter.h"
#include "rdprint/preview/RDprintPreview.h"
#include "vcl/Image.h"
#include <memory>
#include <sstream>

void TWebPrintPreview::ShowModal(const TRDprintJob& job) {
    std::ostringstream pdf;
    WritePdf(job, pdf);
    TRDprintPreviewForm form(nullptr, job, printer_);
    TFileOffer offer{
        "Salvar PDF", "relatorio.pdf", "application/pdf", std::make_shared<const std::string>(pdf.str()), {}};
    for (const TImage* page : form.Pages)
        offer.PageImages.push_back(page->Name());
    // Comes before ShowModal, which does not return until the preview is closed.
    driver_.OfferFile(form, std::move(offer));
    form.ShowModal();
}
