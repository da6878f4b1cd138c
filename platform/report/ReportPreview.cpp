#include "report/ReportPreview.h"
#include "rdprint/PrintCommand.h"
#include "report/ReportRender.h"
#include "rtl/Exceptions.h"
#include "vcl/FormDescription.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/SpeedButton.h"
#include <atomic>
#include <mutex>

namespace {
std::atomic<IReportPreview*> registeredPreview{nullptr};
std::mutex commandLock;
std::vector<std::string>& Command() {
    static std::vector<std::string> command;
    return command;
}

const TFormDescription PreviewDescription = {
    .Name = "F_QRPreview",
    .ClientWidth = 900,
    .ClientHeight = 700,
    .Properties = {{"Position", "poScreenCenter"}, {"KeyPreview", "True"}},
    .Components = {
        {.Kind = "TSpeedButton",
         .Name = "B_Imprimir",
         .Caption = "&Imprimir",
         .Bounds = TBounds{4, 4, 90, 26},
         .Properties = {{"Flat", "True"}},
         .Handlers = {{"OnClick", "B_ImprimirClick"}}},
        {.Kind = "TSpeedButton",
         .Name = "B_Fechar",
         .Caption = "&Fechar",
         .Bounds = TBounds{98, 4, 90, 26},
         .Properties = {{"Flat", "True"}},
         .Handlers = {{"OnClick", "B_FecharClick"}}},
        {.Kind = "TLabel", .Name = "LabelPaginas", .Bounds = TBounds{200, 10, 200, 16}},
    }};
} // namespace

TQRPreviewForm::TQRPreviewForm(TComponent* owner, const TReportDocument& document, const std::string& title)
    : TForm(owner), document_(document) {
    BuildForm(*this, PreviewDescription,
              {{"B_ImprimirClick", TNotifyEvent([this](TObject* s) { B_ImprimirClick(s); })},
               {"B_FecharClick", TNotifyEvent([this](TObject* s) { B_FecharClick(s); })}});
    SetCaption(title);
    WindowState = wsMaximized;
    B_Imprimir = DescribedComponent<TSpeedButton>(*this, "B_Imprimir");
    B_Fechar = DescribedComponent<TSpeedButton>(*this, "B_Fechar");
    LabelPaginas = DescribedComponent<TLabel>(*this, "LabelPaginas");
    LabelPaginas->SetCaption("Páginas: " + std::to_string(document.Pages.size()));
    int top = 36;
    for (int page = 1; page <= static_cast<int>(document.Pages.size()); ++page) {
        auto* image = new TImage(this);
        image->SetName("Pagina" + std::to_string(page));
        image->SetParent(this);
        image->Picture().Graphic().LoadFromBytes(RenderReportPagePng(document, page));
        image->SetBounds(4, top, image->Picture().Width(), image->Picture().Height());
        top += image->Height + 8;
        Pages.push_back(image);
    }
}

std::string TQRPreviewForm::PdfBytes() const {
    return ReportPdf(document_);
}

void TQRPreviewForm::B_ImprimirClick(TObject*) {
    PrintReportDocument(document_);
}

void TQRPreviewForm::B_FecharClick(TObject*) {
    SetModalResult(mrOk);
}

void SetReportPreview(IReportPreview* preview) {
    registeredPreview.store(preview);
}

void ShowReportPreview(const TReportDocument& document, const std::string& title) {
    if (IReportPreview* preview = registeredPreview.load()) {
        preview->ShowModal(document, title);
        return;
    }
    TQRPreviewForm form(nullptr, document, title);
    form.ShowModal();
}

void SetReportPrintCommand(std::vector<std::string> command) {
    std::lock_guard lock(commandLock);
    Command() = std::move(command);
}

std::vector<std::string> ReportPrintCommand() {
    std::lock_guard lock(commandLock);
    return Command();
}

void PrintReportDocument(const TReportDocument& document) {
    const std::vector<std::string> command = ReportPrintCommand();
    if (command.empty()) throw Exception("No print command is configured for reports");
    RunPrintCommand(command, ReportPdf(document));
}
