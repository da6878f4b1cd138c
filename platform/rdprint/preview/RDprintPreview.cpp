/*
 * Shows a report as a column of page pictures on a modal form, with a button that prints it. The
 * constructor renders every page before the form is shown, so opening time and memory grow with
 * the page count. The form refers to the caller's job without copying it, so the job must outlive
 * the form.
 */
#include "RDprintPreview.h"
#include "rdprint/PagePng.h"
#include "vcl/EscapeCloses.h"
#include "vcl/Image.h"

TRDprintPreviewForm::TRDprintPreviewForm(TComponent* owner, const TRDprintJob& job,
                                         TRDprintDestination printer)
    : TForm(owner), job_(job), printer_(std::move(printer)) {
    TRDprintPreviewFormComponents::BuildComponents(*this);
    CloseOnEscape(*this);
    LabelPaginas->SetCaption("Páginas: " + std::to_string(job.Pages.size()));

    int top = 36;
    for (int page = 1; page <= static_cast<int>(job.Pages.size()); ++page) {
        auto* image = new TImage(this);
        image->SetName("Pagina" + std::to_string(page));
        image->SetParent(this);
        const auto png = RenderPagePng(job, page);
        image->Picture().Graphic().LoadFromBytes(std::string(png.begin(), png.end()));
        image->SetBounds(4, top, image->Picture().Width(), image->Picture().Height());
        // Leaves a gap of 8: a first page 500 high starts at 36 and the second at 544.
        top += image->Height + 8;
        Pages.push_back(image);
    }
}

void TRDprintPreviewForm::B_ImprimirClick(TObject*) {
    // Sets no modal result, so the preview stays open after printing.
    SendJob(job_, printer_);
}

void TRDprintPreviewForm::B_FecharClick(TObject*) {
    SetModalResult(mrOk);
}

void TScreenPrintPreview::ShowModal(const TRDprintJob& job) {
    TRDprintPreviewForm form(nullptr, job, printer_);
    form.ShowModal();
}
