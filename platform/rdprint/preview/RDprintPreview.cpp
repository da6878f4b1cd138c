#include "RDprintPreview.h"
#include "rdprint/PagePng.h"
#include "vcl/EscapeCloses.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/SpeedButton.h"

TRDprintPreviewForm::TRDprintPreviewForm(TComponent* owner, const TRDprintJob& job,
                                         TRDprintDestination printer)
    : TForm(owner), job_(job), printer_(std::move(printer)) {
    SetName("F_RDprintPreview");
    SetCaption("Visualização de impressão");
    Position = poScreenCenter;
    KeyPreview = true;
    SetClientWidth(900);
    SetClientHeight(700);

    auto button = [this](const char* name, const char* caption, int left) {
        auto* b = new TSpeedButton(this);
        b->SetName(name);
        b->SetParent(this);
        b->SetCaption(caption);
        b->Flat = true;
        b->SetBounds(left, 4, 90, 26);
        return b;
    };
    B_Imprimir = button("B_Imprimir", "&Imprimir", 4);
    B_Imprimir->OnClick = [this](TObject*) { SendJob(job_, printer_); };
    B_Fechar = button("B_Fechar", "&Fechar", 98);
    B_Fechar->OnClick = [this](TObject*) { SetModalResult(mrOk); };
    CloseOnEscape(*this);

    LabelPaginas = new TLabel(this);
    LabelPaginas->SetName("LabelPaginas");
    LabelPaginas->SetParent(this);
    LabelPaginas->SetBounds(200, 10, 200, 16);
    LabelPaginas->SetCaption("Páginas: " + std::to_string(job.Pages.size()));

    int top = 36;
    for (int page = 1; page <= static_cast<int>(job.Pages.size()); ++page) {
        auto* image = new TImage(this);
        image->SetName("Pagina" + std::to_string(page));
        image->SetParent(this);
        const auto png = RenderPagePng(job, page);
        image->Picture().Graphic().LoadFromBytes(std::string(png.begin(), png.end()));
        image->SetBounds(4, top, image->Picture().Width(), image->Picture().Height());
        top += image->Height + 8;
        Pages.push_back(image);
    }
}

void TScreenPrintPreview::ShowModal(const TRDprintJob& job) {
    TRDprintPreviewForm form(nullptr, job, printer_);
    form.ShowModal();
}
