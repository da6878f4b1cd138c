#pragma once
// A flat toolbar button that never takes the focus, so clicking it runs no exit handler of the
// focused control. Buttons with a group index stay down like radio buttons.
#include "Graphics.h"
#include "WinControl.h"

enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
using enum TButtonLayout;

class TSpeedButton : public TControl {
  public:
    explicit TSpeedButton(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TSpeedButton"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
    bool Flat = false;
    bool Down() const { return down_; }
    void SetDown(bool v);
    int GroupIndex = 0;
    bool AllowAllUp = false;
    TBitmap Glyph; // kept, not drawn
    int NumGlyphs = 1;
    TButtonLayout Layout = blGlyphLeft;
    int Spacing = 4;
    int Margin = -1;
    bool Transparent = true;

  protected:
    void UserClick() override;

  private:
    bool down_ = false;
};
