#pragma once
// Pictures for reports: the bytes of a PNG, JPEG or BMP file decoded into pixels cairo can draw.
#include "report/ReportPage.h"
#include <memory>
#include <string_view>

// Nothing when the bytes are not a picture of those formats or cannot be decoded.
std::shared_ptr<const TReportImage> DecodeReportImage(std::string_view bytes);
