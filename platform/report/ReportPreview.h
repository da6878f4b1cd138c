#pragma once
// Where prepared reports go: the modal preview of the screen and the printer the host configured.
#include "report/ReportPage.h"
#include "vcl/CustomForm.h"
#include <string>
#include <vector>

class TImage;
class TSpeedButton;
class TLabel;

// The preview as a form of the screen framework, shown modally through the screen driver: one
// picture per page, a button that prints the report and one that closes the preview. A driver that
// offers downloads takes PdfBytes().
class TQRPreviewForm : public TForm {
  public:
    TQRPreviewForm(TComponent* owner, const TReportDocument& document, const std::string& title);
    std::string ClassName() const override { return "TQRPreviewForm"; }

    TSpeedButton *B_Imprimir, *B_Fechar;
    TLabel* LabelPaginas;
    std::vector<TImage*> Pages; // one picture per page, in order

    const TReportDocument& Document() const { return document_; }
    std::string PdfBytes() const;
    void B_ImprimirClick(TObject* sender);
    void B_FecharClick(TObject* sender);

  private:
    const TReportDocument& document_;
};

// Another preview (a host's own); null: the preview form above. Not owned.
class IReportPreview {
  public:
    virtual ~IReportPreview() = default;
    virtual void ShowModal(const TReportDocument& document, const std::string& title) = 0;
};
void SetReportPreview(IReportPreview* preview);
void ShowReportPreview(const TReportDocument& document, const std::string& title);

// The program and arguments that take a PDF on their standard input and print it (for example
// {"lp", "-d", "laser"}), run directly, never through a shell.
void SetReportPrintCommand(std::vector<std::string> command);
std::vector<std::string> ReportPrintCommand();
// Raises Exception when no command is configured or the command fails.
void PrintReportDocument(const TReportDocument& document);
