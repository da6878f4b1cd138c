#pragma once
// How a report's preview opens and what it offers to save, as the report sets it.
#include "vcl/CustomForm.h"
#include <string>

enum class TQRZoomState { qrZoomToFit, qrZoom100 };
using enum TQRZoomState;
// The kinds of file the preview saves; the report's default is offered first.
enum class TQRSaveType { stPDF, stTXT };
using enum TQRSaveType;

struct TQRPreviewSettings {
    std::string Title;
    TWindowState InitialState = wsNormal;
    TQRZoomState InitialZoom = qrZoom100; // the whole page in the window, or 96 pixels per inch
    TQRSaveType DefaultSaveType = stPDF;
};
