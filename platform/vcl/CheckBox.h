#pragma once
// Check boxes and radio buttons. Setting the state runs the click handler, as the original does.
#include "WinControl.h"
#include "rtl/Alignment.h"

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
using enum TCheckBoxState;

class TCustomCheckBox : public TWinControl {
  public:
    explicit TCustomCheckBox(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TCustomCheckBox"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
    bool Checked() const { return State() == cbChecked; }
    void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
    virtual TCheckBoxState State() const { return state_; }
    virtual void SetState(TCheckBoxState s);
    bool AllowGrayed = false;
    TAlignment Alignment = taRightJustify;
    bool FocusOnClick() const override { return true; }
    void KeyPress(TKeyChar& key) override;

  protected:
    void UserClick() override { Toggle(); }
    // The user's click: unchecked, checked, grayed (when allowed), unchecked.
    virtual void Toggle();

  private:
    TCheckBoxState state_ = cbUnchecked;
};

class TCheckBox : public TCustomCheckBox {
  public:
    using TCustomCheckBox::TCustomCheckBox;
    std::string ClassName() const override { return "TCheckBox"; }
};

// Checking a radio button unchecks the radio buttons of the same parent.
class TRadioButton : public TWinControl {
  public:
    explicit TRadioButton(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TRadioButton"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    TAlignment Alignment = taRightJustify;
    bool FocusOnClick() const override { return true; }

  protected:
    void UserClick() override { SetChecked(true); }

  private:
    bool checked_ = false;
};
