#pragma once
// The print component's preview in the browser: the preview form of the screen framework, shown
// modally through the web driver, offering the report's PDF to save while it shows.
#include "rdprint/JobOutput.h"
#include "rdprint/PrintPreview.h"

class TWebScreenDriver;

class TWebPrintPreview : public IPrintPreview {
  public:
    // `printer` is where the preview's print button sends the report.
    TWebPrintPreview(TWebScreenDriver& driver, TRDprintDestination printer)
        : driver_(driver), printer_(std::move(printer)) {}
    void ShowModal(const TRDprintJob& job) override;

  private:
    TWebScreenDriver& driver_;
    TRDprintDestination printer_;
};
