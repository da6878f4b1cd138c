#pragma once
// Where prepared reports go: the modal preview of the screen and the printer the host configured.
#include "ReportPreview.form.h"
#include "report/PreviewSettings.h"
#include "report/ReportPage.h"
#include "vcl/CustomForm.h"
#include <string>
#include <vector>

class TImage;

// A kind of file the preview saves the report as.
struct TQRSaveFormat {
    TQRSaveType Type;
    std::string Caption; // as a save dialog lists it
    std::string FileName;
    std::string ContentType;
};

// The preview as a form of the screen framework, shown modally through the screen driver: one
// picture per page, zoomed to the whole page or to 100 %, a button that prints the report and one
// that closes the preview. A driver that offers downloads takes SaveFormats() and SaveBytes().
class TQRPreviewForm : public TForm, public TQRPreviewFormComponents {
  public:
    TQRPreviewForm(TComponent* owner, const TReportDocument& document, const TQRPreviewSettings& settings);
    std::string ClassName() const override { return "TQRPreviewForm"; }

    std::vector<TImage*> Pages; // one picture per page, in order

    const TReportDocument& Document() const { return document_; }
    // The zoom the pages show at (1 is 96 pixels per inch).
    double Zoom() const { return zoom_; }
    // Every kind of file the preview saves, the report's default first.
    std::vector<TQRSaveFormat> SaveFormats() const;
    std::string SaveBytes(TQRSaveType type) const;
    std::string PdfBytes() const;
    void B_ImprimirClick(TObject* sender);
    void B_ZoomPaginaClick(TObject* sender);
    void B_Zoom100Click(TObject* sender);
    void B_FecharClick(TObject* sender);

  private:
    void ShowPages(double zoom);
    // The zoom at which a whole page fits the room under the buttons.
    double ZoomToFit() const;

    const TReportDocument& document_;
    TQRSaveType defaultSaveType_;
    double zoom_ = 0;
};

// Another preview (a host's own); null: the preview form above. Not owned.
class IReportPreview {
  public:
    virtual ~IReportPreview() = default;
    virtual void ShowModal(const TReportDocument& document, const TQRPreviewSettings& settings) = 0;
};
void SetReportPreview(IReportPreview* preview);
void ShowReportPreview(const TReportDocument& document, const TQRPreviewSettings& settings);

// The program and arguments that take a PDF on their standard input and print it (for example
// {"lp", "-d", "laser"}), run directly, never through a shell, within the print command's time
// limit (render/PrintCommand.h).
void SetReportPrintCommand(std::vector<std::string> command);
std::vector<std::string> ReportPrintCommand();
// Raises Exception when no command is configured or the command fails.
void PrintReportDocument(const TReportDocument& document);
