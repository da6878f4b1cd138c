#pragma once
// Text metrics for the layout, in pixels, taken by the renderer module with the fonts the pages are
// drawn with. Made when a report is laid out; the module is loaded then (not with the program).
#include "report/ReportPage.h"
#include <string>

class TTextMeasure {
  public:
    TTextMeasure();
    ~TTextMeasure();
    TTextMeasure(const TTextMeasure&) = delete;
    TTextMeasure& operator=(const TTextMeasure&) = delete;

    double TextWidth(const std::string& text, const TReportFont& font);
    // Height of the text broken into lines no wider than `width`.
    double WrappedHeight(const std::string& text, const TReportFont& font, double width);

  private:
    void* measure_;
};
