#pragma once
// The base of everything placed on a form: parent and children, geometry, visibility, caption/text,
// colour and font, hint, cursor, popup menu, and the events controls offer.
//
// Controls live on the heap with an owner (normally their form), which destroys them; a windowed
// control also destroys the controls it parents when it goes, as the original does.
#include "ComponentRef.h"
#include "ControlDrawing.h"
#include "Events.h"
#include "Graphics.h"
#include "rtl/Component.h"
#include <string>

class TWinControl;
class TCustomForm;
class TPopupMenu;
class TApplication;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
using enum TAlign;

class TControl : public TComponent {
  public:
    explicit TControl(TComponent* owner = nullptr);
    ~TControl() override;
    std::string ClassName() const override { return "TControl"; }

    // Completes construction once the most derived constructor ran: forms run OnCreate here.
    // TApplication::CreateForm and NewComponent call it.
    virtual void AfterConstruction() {}

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    // The form at the top of the parent chain (the control itself when it is a form); nullptr if none.
    TCustomForm* ParentForm() const;

    // Position in the parent's client area. Forms have no frame here: client size equals size.
    int Left = 0, Top = 0, Width = 0, Height = 0;
    void SetBounds(int left, int top, int width, int height);
    int ClientWidth() const { return Width; }
    int ClientHeight() const { return Height; }
    void SetClientWidth(int w) { Width = w; }
    void SetClientHeight(int h) { Height = h; }
    TAlign Align = alNone;

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool v);
    // Visible, with every parent visible up to a visible form.
    bool Showing() const;
    // Enabled, with every parent enabled.
    bool EnabledInChain() const;

    // Caption and Text are one value, as the window text of the original.
    std::string Caption() const { return Text(); }
    void SetCaption(std::string v) { SetText(std::move(v)); }
    virtual std::string Text() const { return text_; }
    virtual void SetText(std::string v);

    TColor Color = clBtnFace;
    bool ParentColor = false;
    TFont Font;
    bool ParentFont = true;
    std::string Hint;
    bool ShowHint = false;
    bool ParentShowHint = true;
    TCursor Cursor = crDefault;
    TPopupMenu* PopupMenu() const { return popupMenu_.Get(); }
    void SetPopupMenu(TPopupMenu* menu);

    TNotifyEvent OnClick, OnDblClick, OnEnter, OnExit, OnChange;
    TKeyEvent OnKeyDown, OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // Runs the click handler (also when the control is disabled: a disabled control only stops the user).
    virtual void Click();
    virtual void DblClick();

    virtual bool CanFocus() const { return false; }
    virtual bool Focused() const { return false; }

    // Z order among the parent's children (drawing order).
    void BringToFront();
    void SendToBack();

    // What the control shows, for a screen driver that draws. Each class fills its part after its
    // base; only on the forms' thread.
    virtual void DescribeForDrawing(TControlDrawing& d) const;

  protected:
    friend class TUserInput;
    // The user's mouse, after the focus moved to the control.
    virtual void UserClick() { Click(); }
    virtual void UserDblClick() {
        UserClick();
        DblClick();
    }
    // The user picked entry `index` of what the control lists (items, rows, radio buttons).
    virtual void UserChoose(int index);
    // The user's mouse on row `row` (0-based) of a control that shows rows, in column `column` (-1:
    // the current one), with Ctrl/Shift; `dbl` for a double click. Plain controls choose the entry.
    virtual void UserClickRow(int row, int column, TShiftState shift, bool dbl);
    // The user's mouse on a column title of a control that shows rows.
    virtual void UserClickTitle(int column);
    // The user's scroll bar or wheel brings row `topRow` (0-based) to the top of a control that
    // shows rows; the current row stays.
    virtual void UserScroll(int topRow);
    // The user edits cell (row, column) in place: types `text`, ticks it, or clicks its button
    // `button` (see TDrawingGridColumn::Editor). Controls without editable cells refuse.
    virtual void UserEditRowCell(int row, int column, TDrawingCellEditor editor, const std::string& text,
                                 int button);
    // The window text changed.
    virtual void TextChanged() {}
    void SetVisibleFlag(bool v) { visible_ = v; }

    std::string text_;

  private:
    TWinControl* parent_ = nullptr;
    bool visible_ = true;
    bool enabled_ = true;
    TComponentRef<TPopupMenu> popupMenu_;
};
