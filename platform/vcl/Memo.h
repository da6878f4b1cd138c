#pragma once
// Multi-line text boxes. The lines are the content; Text joins them with CR LF (no break after the
// last). Enter starts a new line when WantReturns is set, instead of reaching the form.
#include "CustomEdit.h"
#include "rtl/Strings.h"

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
using enum TScrollStyle;

class TCustomMemo : public TCustomEdit {
  public:
    explicit TCustomMemo(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TCustomMemo"; }
    void DescribeForDrawing(TControlDrawing& d) const override;

    // Its OnChange is the memo's own: leave it assigned.
    TStringList& Lines() { return lines_; }
    const TStringList& Lines() const { return lines_; }
    bool WantReturns = true;
    bool WantTabs = false;
    bool WordWrap = true;
    TScrollStyle ScrollBars = ssNone;

    std::string Text() const override;
    void SetText(std::string v) override;
    bool WantsKey(WORD key, TShiftState shift) const override;
    void KeyPress(TKeyChar& key) override;

  private:
    TStringList lines_;
};

class TMemo : public TCustomMemo {
  public:
    using TCustomMemo::TCustomMemo;
    std::string ClassName() const override { return "TMemo"; }
};
