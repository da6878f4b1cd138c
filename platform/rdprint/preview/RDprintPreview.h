#pragma once
// The print component's preview as a form of the screen framework: the pages drawn as the fan-fold
// form, shown modally through the screen driver, with a button that sends the report to the
// printer the host configured.
#include "RDprintPreview.form.h"
#include "rdprint/JobOutput.h"
#include "rdprint/PrintPreview.h"
#include "vcl/CustomForm.h"

class TImage;

class TRDprintPreviewForm : public TForm, public TRDprintPreviewFormComponents {
  public:
    TRDprintPreviewForm(TComponent* owner, const TRDprintJob& job, TRDprintDestination printer);
    std::string ClassName() const override { return "TRDprintPreviewForm"; }

    std::vector<TImage*> Pages; // one picture per page, in order

    void B_ImprimirClick(TObject* sender);
    void B_FecharClick(TObject* sender);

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
