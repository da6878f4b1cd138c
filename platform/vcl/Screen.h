#pragma once
// The screen of the process: its forms, the active form and control, and the mouse cursor. One
// screen serves host and plug-in alike, as there is one display.
#include "Graphics.h"
#include <vector>

class TCustomForm;
class TWinControl;

class TScreen {
  public:
    TCustomForm* ActiveForm() const { return activeForm_; }
    TWinControl* ActiveControl() const;
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    int FormCount() const { return static_cast<int>(forms_.size()); }
    TCustomForm* Forms(int i) const { return forms_.at(static_cast<size_t>(i)); }
    int Width = 1280;
    int Height = 800;

    // Kept by the forms themselves.
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);
    void SetActiveForm(TCustomForm* form);

  private:
    std::vector<TCustomForm*> forms_;
    TCustomForm* activeForm_ = nullptr;
    TCursor cursor_ = crDefault;
};

extern TScreen* const Screen;
