#pragma once
// Push buttons. A button with a modal result closes its modal form with that result when clicked;
// the form's default button answers Enter and its cancel button Escape.
#include "DialogTypes.h"
#include "WinControl.h"

class TButton : public TWinControl {
  public:
    explicit TButton(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TButton"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
    bool Default = false;
    bool Cancel = false;
    TModalResult ModalResult = mrNone;
    void Click() override;
    bool FocusOnClick() const override { return true; }
    // Space presses the focused button.
    void KeyPress(TKeyChar& key) override;
};
