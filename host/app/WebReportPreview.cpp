/*
 * Shows a report in a modal form and gives the browser the same report as a download. The form
 * renders both the file's bytes and the page images; the offer reaches the driver before the modal
 * loop begins.
 */
#include "WebReportPreview.h"
#include "vcl/Image.h"
#include "web/WebScreenDriver.h"
#include <memory>

void TWebReportPreview::ShowModal(const TReportDocument& document, const TQRPreviewSettings& settings) {
    TQRPreviewForm form(nullptr, document, settings);
    // front() needs at least one entry, so the form must list a save format for the report. The
    // first one decides the caption, file name, content type and bytes of the offer.
    const TQRSaveFormat first = form.SaveFormats().front();
    TFileOffer offer{"Salvar " + first.Caption,
                     first.FileName,
                     first.ContentType,
                     std::make_shared<const std::string>(form.SaveBytes(first.Type)),
                     {}};
    // Only the names of the page images go into the offer, in page order; the images themselves
    // stay with the form.
    for (const TImage* page : form.Pages)
        offer.PageImages.push_back(page->Name());
    // Has to come before ShowModal, which returns only when the preview is closed; an offer made
    // after it would be too late for the user.
    driver_.OfferFile(form, std::move(offer));
    form.ShowModal();
}
