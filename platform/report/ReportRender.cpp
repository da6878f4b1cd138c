/*
 * Passes drawing calls on to the renderer module's entry points, with ReportPdf gathering the
 * streamed bytes so that the whole PDF is in memory at once.
 */
#include "report/ReportRender.h"
#include "render/LazyModule.h"
#include "report/render/ReportRendererEntryPoints.h"
#include <sstream>

void WriteReportPdf(const TReportDocument& document, std::ostream& out) {
    KARVO_REPORT_RENDERER(KarvoReportWritePdf)(document, out);
}

std::string ReportPdf(const TReportDocument& document) {
    std::ostringstream out;
    WriteReportPdf(document, out);
    // Calling str() on an rvalue moves the buffer out instead of copying it.
    return std::move(out).str();
}

std::string RenderReportPagePng(const TReportDocument& document, int pageNumber, double dpi) {
    return KARVO_REPORT_RENDERER(KarvoReportPagePng)(document, pageNumber, dpi);
}
