#pragma once
// A report laid out into pages: what stands where on each page, in pixels at 96 per inch from the
// paper's top left corner. One layout serves the preview, the PDF and the page pictures alike.
#include "rtl/Alignment.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A picture ready to draw: premultiplied 32-bit pixels as cairo keeps them.
struct TReportImage {
    int Width = 0, Height = 0, Stride = 0;
    std::vector<unsigned char> Pixels;
};

struct TReportFont {
    double Points = 10;
    bool Bold = false;
    bool Italic = false;
    bool operator==(const TReportFont&) const = default;
};

enum class TPlacedKind { pkText, pkLine, pkFill, pkImage };
using enum TPlacedKind;

struct TPlacedItem {
    TPlacedKind Kind = pkText;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    std::string Text; // pkText
    TReportFont Font; // pkText
    TAlignment Alignment = taLeftJustify;
    bool WordWrap = false;                     // pkText: broken into lines over the item's width
    uint32_t Color = 0x000000;                 // 0xRRGGBB: text, line or fill
    double PenWidth = 1;                       // pkLine
    std::shared_ptr<const TReportImage> Image; // pkImage, drawn stretched over the item
};

struct TReportPage {
    std::vector<TPlacedItem> Items;
};

struct TReportDocument {
    double PageWidth = 0, PageHeight = 0; // pixels
    std::vector<TReportPage> Pages;
};

// Millimetres to pixels at 96 per inch.
constexpr double MmToPixels(double mm) {
    return mm * 96.0 / 25.4;
}
