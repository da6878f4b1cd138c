#pragma once
// A control that can hold other controls and take the focus: tab order, focus, enter/exit and keys.
#include "Control.h"
#include <vector>

class TWinControl : public TControl {
  public:
    explicit TWinControl(TComponent* owner = nullptr);
    ~TWinControl() override;
    std::string ClassName() const override { return "TWinControl"; }
    void DescribeForDrawing(TControlDrawing& d) const override;

    // Children in the order they were parented (drawing order).
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int i) const { return controls_.at(static_cast<size_t>(i)); }
    // The control is this one or lies inside it.
    bool ContainsControl(const TControl* c) const;

    bool TabStop = false;
    int TabOrder() const; // -1 without a parent
    void SetTabOrder(int order);
    // Windowed descendants in tab order, depth first.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                 bool checkParent) const;
    // Focuses the next (or previous) focusable control after `current` in tab order, wrapping around.
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

    bool CanFocus() const override;
    bool Focused() const override;
    // Raises EInvalidOperation when the control cannot take the focus; an exit handler of the control
    // losing the focus may raise too (EAbort keeps the focus where it was).
    void SetFocus();

    void SetVisible(bool v) override;
    void SetEnabled(bool v) override;

    // Places the aligned children (alTop, alBottom, alLeft, alRight, alClient), recursively.
    void Realign();

    // Run by the form as the focus moves.
    virtual void DoEnter();
    virtual void DoExit();
    // The control's own reaction to a key, after the handlers had their turn.
    virtual void KeyDown(WORD&, TShiftState) {}
    virtual void KeyPress(TKeyChar&) {}
    virtual void KeyUp(WORD&, TShiftState) {}
    // The control takes the key itself instead of the form's dialog keys (Tab, Enter, Esc).
    virtual bool WantsKey(WORD, TShiftState) const { return false; }
    // A mouse click moves the focus to the control.
    virtual bool FocusOnClick() const { return false; }

  private:
    friend class TControl;
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);
    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
};
