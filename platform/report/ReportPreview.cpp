/*
 * Shows a laid-out report as page pictures in a modal form and passes it on as PDF, text or a
 * print job. ShowReportPreview uses the registered preview if there is one and otherwise builds
 * TQRPreviewForm, which draws the pages anew at each change of zoom. The form keeps a reference to
 * the document, so the document must outlive it. The registered preview and the print command are
 * shared by the whole process, hence the atomic pointer and the mutex.
 */
#include "report/ReportPreview.h"
#include "render/PrintCommand.h"
#include "report/ReportRender.h"
#include "report/ReportText.h"
#include "rtl/Exceptions.h"
#include "vcl/EscapeCloses.h"
#include "vcl/Image.h"
#include "vcl/Screen.h"
#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace {
// Only the pointer is atomic. Whoever registers a preview keeps the object alive while it may
// still be showing a report.
std::atomic<IReportPreview*> registeredPreview{nullptr};
std::mutex commandLock;
// Built on first use, so it can be set during static initialization too. It returns a reference,
// so callers hold commandLock for as long as they use it.
std::vector<std::string>& Command() {
    static std::vector<std::string> command;
    return command;
}

constexpr int kPagesTop = 36, kPageGap = 8;
} // namespace

TQRPreviewForm::TQRPreviewForm(TComponent* owner, const TReportDocument& document,
                               const TQRPreviewSettings& settings)
    : TForm(owner), document_(document), defaultSaveType_(settings.DefaultSaveType) {
    TQRPreviewFormComponents::BuildComponents(*this);
    SetCaption(settings.Title);
    CloseOnEscape(*this);
    WindowState = settings.InitialState;
    // Done before the zoom is chosen, since ZoomToFit measures the client area.
    if (WindowState == wsMaximized) SetBounds(0, 0, Screen->Width, Screen->Height);
    LabelPaginas->SetCaption("Páginas: " + std::to_string(document.Pages.size()));
    for (size_t page = 1; page <= document.Pages.size(); ++page) {
        auto* image = new TImage(this);
        image->SetName("Pagina" + std::to_string(page));
        image->SetParent(this);
        Pages.push_back(image);
    }
    // Must follow the loop that fills Pages. zoom_ starts at 0 and neither branch gives 0, so this
    // first call is not skipped as unchanged.
    ShowPages(settings.InitialZoom == qrZoomToFit ? ZoomToFit() : 1.0);
}

double TQRPreviewForm::ZoomToFit() const {
    if (document_.PageWidth <= 0 || document_.PageHeight <= 0) return 1.0;
    const double width = ClientWidth() - 2 * 4, height = ClientHeight() - kPagesTop - kPageGap;
    // The tighter side decides. With a client area of 800 by 600 the room is 792 by 556; a page of
    // 794 by 1123 gives 0.997 and 0.495, so 0.495 is used. The floor of 0.1 keeps a tiny window
    // from giving a zero or negative zoom.
    return std::max(0.1, std::min(width / document_.PageWidth, height / document_.PageHeight));
}

void TQRPreviewForm::ShowPages(double zoom) {
    if (zoom == zoom_) return;
    zoom_ = zoom;
    int top = kPagesTop;
    for (size_t page = 0; page < Pages.size(); ++page) {
        TImage* image = Pages[page];
        // The page is drawn again at the new resolution, 48 dpi for a zoom of 0.5, rather than
        // stretched, and the picture's own size then sets the bounds.
        image->Picture().Graphic().LoadFromBytes(RenderReportPagePng(document_, int(page) + 1, 96 * zoom));
        image->SetBounds(4, top, image->Picture().Width(), image->Picture().Height());
        top += image->Height + kPageGap;
    }
    LabelZoom->SetCaption("Zoom: " + std::to_string(std::lround(zoom * 100)) + "%");
}

std::vector<TQRSaveFormat> TQRPreviewForm::SaveFormats() const {
    std::vector<TQRSaveFormat> formats = {
        {stPDF, "Arquivo PDF (*.pdf)", "relatorio.pdf", "application/pdf"},
        {stTXT, "Arquivo texto (*.txt)", "relatorio.txt", "text/plain; charset=utf-8"},
    };
    // Moves the default type to the front and keeps the order of the rest.
    std::stable_partition(formats.begin(), formats.end(),
                          [&](const TQRSaveFormat& f) { return f.Type == defaultSaveType_; });
    return formats;
}

std::string TQRPreviewForm::SaveBytes(TQRSaveType type) const {
    return type == stPDF ? ReportPdf(document_) : ReportText(document_);
}

std::string TQRPreviewForm::PdfBytes() const {
    return SaveBytes(stPDF);
}

void TQRPreviewForm::B_ImprimirClick(TObject*) {
    PrintReportDocument(document_);
}

void TQRPreviewForm::B_ZoomPaginaClick(TObject*) {
    ShowPages(ZoomToFit());
}

void TQRPreviewForm::B_Zoom100Click(TObject*) {
    ShowPages(1.0);
}

void TQRPreviewForm::B_FecharClick(TObject*) {
    SetModalResult(mrOk);
}

void SetReportPreview(IReportPreview* preview) {
    registeredPreview.store(preview);
}

void ShowReportPreview(const TReportDocument& document, const TQRPreviewSettings& settings) {
    if (IReportPreview* preview = registeredPreview.load()) {
        preview->ShowModal(document, settings);
        return;
    }
    TQRPreviewForm form(nullptr, document, settings);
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
    // Works on a copy, so the lock is not held while the PDF is drawn and the command runs.
    const std::vector<std::string> command = ReportPrintCommand();
    if (command.empty()) throw Exception("No print command is configured for reports");
    RunPrintCommand(command, ReportPdf(document));
}
