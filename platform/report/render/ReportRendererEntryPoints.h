#pragma once
// The report renderer module (libkarvo_report_render.so: cairo, pango, libjpeg): what the report
// engine calls in it, loaded on first use (render/LazyModule.h). TextMeasure.h, ImageDecode.h and
// ReportRender.h are the callers' side.
#include "report/ReportPage.h"
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

inline constexpr const char* kReportRendererModule = "libkarvo_report_render.so";

extern "C" {
void* KarvoReportMeasureNew();
void KarvoReportMeasureFree(void* measure);
double KarvoReportTextWidth(void* measure, const std::string& text, const TReportFont& font);
double KarvoReportWrappedHeight(void* measure, const std::string& text, const TReportFont& font,
                                double width);
std::shared_ptr<const TReportImage> KarvoReportDecodeImage(std::string_view bytes);
void KarvoReportWritePdf(const TReportDocument& document, std::ostream& out);
std::string KarvoReportPagePng(const TReportDocument& document, int pageNumber, double dpi);
}

// The entry point `name` of the module, as a pointer of the declared function's type.
#define KARVO_REPORT_RENDERER(name) LazyModuleFunction<decltype(name)>(kReportRendererModule, #name)
