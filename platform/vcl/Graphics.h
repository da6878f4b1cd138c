#pragma once
// Colours (0x00BBGGRR, or a system colour index with the high byte set), fonts, cursors and pictures.
#include "Set.h"
#include "rtl/Colors.h"
#include "rtl/Exceptions.h"
#include "rtl/Object.h"
#include <cstdint>
#include <string>
#include <string_view>

constexpr TColor SystemColor(int index) {
    return static_cast<TColor>(0xFF000000u | static_cast<uint32_t>(index));
}
inline constexpr TColor clScrollBar = SystemColor(0), clBackground = SystemColor(1),
                        clActiveCaption = SystemColor(2), clInactiveCaption = SystemColor(3),
                        clMenu = SystemColor(4), clWindow = SystemColor(5), clWindowFrame = SystemColor(6),
                        clMenuText = SystemColor(7), clWindowText = SystemColor(8),
                        clCaptionText = SystemColor(9), clHighlight = SystemColor(13),
                        clHighlightText = SystemColor(14), clBtnFace = SystemColor(15),
                        clBtnShadow = SystemColor(16), clGrayText = SystemColor(17),
                        clBtnText = SystemColor(18), clBtnHighlight = SystemColor(20),
                        clInfoText = SystemColor(23), clInfoBk = SystemColor(24);

// The plain 0x00BBGGRR value of a colour, system colours resolved to the classic desktop scheme.
int32_t ColorToRGB(TColor color);

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using enum TFontStyle;
using TFontStyles = TSet<TFontStyle>;

// Height in pixels (negative: the character height) and size in points are two views of one value,
// at 96 dpi: -11 is 8 points, -13 is 10 points.
class TFont {
  public:
    std::string Name = "MS Sans Serif";
    TColor Color = clWindowText;
    TFontStyles Style;
    int Height = -11;
    int Size() const;
    void SetSize(int points);
    bool operator==(const TFont&) const = default;
};

using TCursor = int16_t;
inline constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4,
                         crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10,
                         crHourGlass = -11, crDrag = -12, crNoDrop = -13, crHSplit = -14, crVSplit = -15,
                         crMultiDrag = -16, crSQLWait = -17, crNo = -18, crAppStart = -19, crHelp = -20,
                         crHandPoint = -21;

class EInvalidGraphic : public Exception {
    using Exception::Exception;
};

enum class TGraphicFormat { gfNone, gfBitmap, gfPng, gfJpeg, gfGif };
using enum TGraphicFormat;

// An image kept as the bytes of its file; the format and size are read from the file header.
class TGraphic : public TObject {
  public:
    std::string ClassName() const override { return "TGraphic"; }
    bool Empty() const { return bytes_.empty(); }
    const std::string& Bytes() const { return bytes_; }
    TGraphicFormat Format() const { return format_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Raises EInvalidGraphic when the bytes are not an image of a known format.
    void LoadFromBytes(std::string bytes);
    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;
    void Clear();

  private:
    std::string bytes_;
    TGraphicFormat format_ = gfNone;
    int width_ = 0, height_ = 0;
};

class TBitmap : public TGraphic {
  public:
    std::string ClassName() const override { return "TBitmap"; }
};

// What an image control shows.
class TPicture : public TObject {
  public:
    std::string ClassName() const override { return "TPicture"; }
    TGraphic& Graphic() { return graphic_; }
    const TGraphic& Graphic() const { return graphic_; }
    void Assign(const TGraphic* g) { graphic_ = g ? *g : TGraphic(); }
    void LoadFromFile(const std::string& path) { graphic_.LoadFromFile(path); }
    int Width() const { return graphic_.Width(); }
    int Height() const { return graphic_.Height(); }

  private:
    TGraphic graphic_;
};
