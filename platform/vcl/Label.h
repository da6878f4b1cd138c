/*
 * Stores a label's text placement and an optional linked control; the layout options are plain
 * fields that take effect only where other code reads them, not when they are set.
 */
#pragma once
// Static text; never takes the focus.
#include "WinControl.h"
#include "rtl/Alignment.h"

enum class TTextLayout { tlTop, tlCenter, tlBottom };
using enum TTextLayout;

class TLabel : public TControl {
  public:
    explicit TLabel(TComponent* owner = nullptr) : TControl(owner) {
        Width = 65;
        Height = 13;
    }
    std::string ClassName() const override { return "TLabel"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
    TAlignment Alignment = taLeftJustify;
    TTextLayout Layout = tlTop;
    bool AutoSize = true;
    bool WordWrap = false;
    bool Transparent = false;
    TWinControl* FocusControl() const { return focusControl_.Get(); }
    // Only records the control; the focus does not move here.
    void SetFocusControl(TWinControl* c) { focusControl_.Set(c); }

  private:
    TComponentRef<TWinControl> focusControl_;
};
