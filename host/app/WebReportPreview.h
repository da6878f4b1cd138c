#pragma once
// The listings' preview in the browser: the report preview form, shown modally through the web
// driver, offering the report as a file of the type the report puts first (PDF for the listings).
#include "report/ReportPreview.h"

class TWebScreenDriver;

class TWebReportPreview : public IReportPreview {
  public:
    explicit TWebReportPreview(TWebScreenDriver& driver) : driver_(driver) {}
    void ShowModal(const TReportDocument& document, const TQRPreviewSettings& settings) override;

  private:
    TWebScreenDriver& driver_;
};
