/*
 * Declares a control that only holds a shape and a style, at first a lowered box of 50 by 50, for
 * DescribeForDrawing to report.
 */
#pragma once
// A drawn line or frame.
#include "Control.h"

// The enumerators become visible outside the enum, so their names must stay unique.
enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
using enum TBevelShape;
enum class TBevelStyle { bsLowered, bsRaised };
using enum TBevelStyle;

class TBevel : public TControl {
  public:
    explicit TBevel(TComponent* owner = nullptr) : TControl(owner) {
        Width = 50;
        Height = 50;
    }
    std::string ClassName() const override { return "TBevel"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
    TBevelShape Shape = bsBox;
    TBevelStyle Style = bsLowered;
};
