#pragma once
// Forms: showing, modal show with a modal result, closing (OnCloseQuery, OnClose and its action),
// deferred release, the active control with enter/exit events, and the keyboard path of the user
// (popup-menu shortcuts, dialog keys, key preview, the focused control).
#include "DialogTypes.h"
#include "WinControl.h"

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using enum TCloseAction;
enum class TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
using enum TPosition;
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using enum TFormBorderStyle;
using TBorderStyle = TFormBorderStyle; // controls use bsNone and bsSingle
enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using enum TBorderIcon;
using TBorderIcons = TSet<TBorderIcon>;
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
using enum TWindowState;

using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;

class TCustomForm : public TWinControl {
  public:
    explicit TCustomForm(TComponent* owner = nullptr);
    ~TCustomForm() override;
    std::string ClassName() const override { return "TCustomForm"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
    // Runs OnCreate once (an exception there goes to the application's handler).
    void AfterConstruction() override;

    TPosition Position = poDesigned;
    TFormBorderStyle BorderStyle = bsSizeable;
    TBorderIcons BorderIcons{biSystemMenu, biMinimize, biMaximize};
    TWindowState WindowState = wsNormal;
    bool KeyPreview = false;

    // The control with the focus. Set while the form is not active, it is only remembered and gets
    // its enter event when the form is activated.
    TWinControl* ActiveControl() const { return activeControl_.Get(); }
    void SetActiveControl(TWinControl* control);
    void FocusControl(TWinControl* control) { SetActiveControl(control); }
    bool Active() const { return active_; }

    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r) { modalResult_ = r; }
    bool Modal() const { return modal_; }

    void Show();
    void Hide();
    void SetVisible(bool v) override;
    // Shows the form and runs the screen driver's modal loop until a modal result is set and the
    // close is accepted; returns the modal result.
    TModalResult ShowModal();
    // A modal form gets the modal result mrCancel; any other form asks OnCloseQuery and OnClose and
    // then hides or releases itself.
    void Close();
    bool CloseQuery();
    // Destroys the form later, when pending work is processed (ProcessMessages, the end of a modal loop,
    // the end of the user's input).
    void Release();
    // The modal loop's check, run after each input: when a modal result is set, asks OnCloseQuery
    // and OnClose; true once the close was accepted (the form is then hidden).
    bool ModalDone();

    // The user pressed a key (key code, or 0 for a character without one) giving character `ch` (or 0).
    void KeyboardInput(WORD key, TShiftState shift, TKeyChar ch);
    // Offers a shortcut to the popup menus of `target` and its parents up to the form.
    bool IsShortCut(TControl* target, WORD key, TShiftState shift);

    TNotifyEvent OnCreate, OnShow, OnHide, OnActivate, OnDeactivate, OnDestroy;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    // Internal: the focus leaves a control that is hidden, disabled or removed, without events.
    void DefocusControl(TWinControl* control);
    void Deactivate();

  protected:
    // Runs OnDestroy once, then destroys the owned components. A form class whose OnDestroy handler
    // uses members of its own calls this first thing in its destructor (the members are gone by the
    // time the base destructor runs).
    void BeginDestroy();

  private:
    void Activate();
    void EnterInitialControl();
    void ChangeFocus(TWinControl* to);
    bool DialogKey(WORD key, TShiftState shift);
    void DoClose(TCloseAction& action);

    TComponentRef<TWinControl> activeControl_;
    bool active_ = false;
    bool enteredSinceShown_ = false;
    bool modal_ = false;
    bool closeAccepted_ = false;
    bool created_ = false;
    bool destroyFired_ = false;
    bool changingFocus_ = false;
    int focusGeneration_ = 0;
    TModalResult modalResult_ = mrNone;
};

class TForm : public TCustomForm {
  public:
    using TCustomForm::TCustomForm;
    std::string ClassName() const override { return "TForm"; }
};

// The form at the top of the control's parent chain.
TCustomForm* GetParentForm(const TControl* control);
// Destroys the released forms that are not in a modal loop.
void ProcessPendingReleases();
// The forms in a modal loop, innermost last.
const std::vector<TCustomForm*>& ModalForms();
