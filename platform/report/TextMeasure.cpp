/*
 * Wraps a measuring object that the renderer module creates, uses and frees, held here as an
 * untyped handle from constructor to destructor.
 */
#include "report/TextMeasure.h"
#include "render/LazyModule.h"
#include "report/render/ReportRendererEntryPoints.h"

TTextMeasure::TTextMeasure() : measure_(KARVO_REPORT_RENDERER(KarvoReportMeasureNew)()) {}

TTextMeasure::~TTextMeasure() {
    KARVO_REPORT_RENDERER(KarvoReportMeasureFree)(measure_);
}

double TTextMeasure::TextWidth(const std::string& text, const TReportFont& font) {
    // The entry point is looked up on the first call and then shared by all instances; the handle
    // is what differs between them.
    static auto* const measure = KARVO_REPORT_RENDERER(KarvoReportTextWidth);
    return measure(measure_, text, font);
}

double TTextMeasure::WrappedHeight(const std::string& text, const TReportFont& font, double width) {
    static auto* const measure = KARVO_REPORT_RENDERER(KarvoReportWrappedHeight);
    return measure(measure_, text, font, width);
}
