/*
 * Holds its picture by value, so the reference from Picture() lasts only as long as the control;
 * the display options are plain fields, and setting one does nothing else at that moment.
 */
#pragma once
// A picture on a form.
#include "Control.h"
#include "Graphics.h"

class TImage : public TControl {
  public:
    explicit TImage(TComponent* owner = nullptr) : TControl(owner) {
        Width = 105;
        Height = 105;
    }
    std::string ClassName() const override { return "TImage"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
    TPicture& Picture() { return picture_; }
    const TPicture& Picture() const { return picture_; }
    bool Stretch = false;
    bool Transparent = false;
    bool Center = false;
    bool Proportional = false;
    bool AutoSize = false;

  private:
    TPicture picture_;
};
