/*
 * Passes the bytes to the report renderer's decoding entry point, returning its result.
 */
#include "report/ImageDecode.h"
#include "render/LazyModule.h"
#include "report/render/ReportRendererEntryPoints.h"

std::shared_ptr<const TReportImage> DecodeReportImage(std::string_view bytes) {
    return KARVO_REPORT_RENDERER(KarvoReportDecodeImage)(bytes);
}
