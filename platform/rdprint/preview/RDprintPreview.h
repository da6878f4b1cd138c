#pragma once
// The print component's preview as a form of the screen framework: the pages drawn as the fan-fold
// form, shown modally through the screen driver, with a button that sends the report to the
// printer the host configured.
#include "rdprint/JobOutput.h"
#include "rdprint/PrintPreview.h"
#include "vcl/CustomForm.h"

class TImage;
class TLabel;
class TSpeedButton;

class TRDprintPreviewForm : public TForm {
  public:
    TRDprintPreviewForm(TComponent* owner, const TRDprintJob& job, TRDprintDestination printer);
    std::string ClassName() const override { return "TRDprintPreviewForm"; }

    TLabel* LabelPaginas;
    TSpeedButton* B_Imprimir;
    TSpeedButton* B_Fechar;
    std::vector<TImage*> Pages; // one picture per page, in order

  private:
    const TRDprintJob& job_;
    TRDprintDestination printer_;
};

// Shows every report whose component has no preview of its own through the screen driver, printing
// to `printer` when the user asks.
class TScreenPrintPreview : public IPrintPreview {
  public:
    explicit TScreenPrintPreview(TRDprintDestination printer) : printer_(std::move(printer)) {}
    void ShowModal(const TRDprintJob& job) override;

  private:
    TRDprintDestination printer_;
};
