/*
 * Declares a bar that docks at the top of its parent, and the buttons and dividers that go on it;
 * a click on a check button flips its state and then runs Click.
 */
#pragma once
// A toolbar holding buttons (speed buttons or tool buttons) and dividers.
#include "WinControl.h"

class TImageList;

class TToolBar : public TWinControl {
  public:
    explicit TToolBar(TComponent* owner = nullptr) : TWinControl(owner) {
        // The parent's Realign stretches an alTop control to the full width and keeps its Height,
        // so no Width is set here.
        Align = alTop;
        Height = 29;
    }
    std::string ClassName() const override { return "TToolBar"; }
    int ButtonWidth = 23;
    int ButtonHeight = 22;
    bool ShowCaptions = false;
    bool Flat = false;
    bool Transparent = false;
    bool List = false;
    TImageList* Images = nullptr; // not drawn
};

enum class TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };
using enum TToolButtonStyle;

class TToolButton : public TControl {
  public:
    explicit TToolButton(TComponent* owner = nullptr) : TControl(owner) {
        Width = 23;
        Height = 22;
    }
    std::string ClassName() const override { return "TToolButton"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
    TToolButtonStyle Style = tbsButton;
    int ImageIndex = -1;
    bool Down = false;
    bool Grouped = false;
    bool IsSeparator() const { return Style == tbsSeparator || Style == tbsDivider; }

  protected:
    // A separator swallows the click. A check button flips Down before Click, so code run by Click
    // reads the new state.
    void UserClick() override {
        if (IsSeparator()) return;
        if (Style == tbsCheck) Down = !Down;
        Click();
    }
};
