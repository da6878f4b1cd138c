/*
 * Declares two containers that add a starting size, a class name, their own drawing description
 * and, for the panel, bevel and border settings to the plain windowed control.
 */
#pragma once
// Containers drawn with bevels: panels and group boxes.
#include "CustomForm.h"
#include "WinControl.h"
#include "rtl/Alignment.h"

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
using enum TBevelCut;

class TPanel : public TWinControl {
  public:
    explicit TPanel(TComponent* owner = nullptr) : TWinControl(owner) {
        Width = 185;
        Height = 41;
    }
    std::string ClassName() const override { return "TPanel"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
    // These settings are plain public data: assigning one runs no code here, so nothing is told of
    // the change.
    TBevelCut BevelInner = bvNone;
    TBevelCut BevelOuter = bvRaised;
    int BevelWidth = 1;
    int BorderWidth = 0;
    TBorderStyle BorderStyle = bsNone;
    TAlignment Alignment = taCenter;
};

class TGroupBox : public TWinControl {
  public:
    explicit TGroupBox(TComponent* owner = nullptr) : TWinControl(owner) {
        Width = 185;
        Height = 105;
    }
    std::string ClassName() const override { return "TGroupBox"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
};
