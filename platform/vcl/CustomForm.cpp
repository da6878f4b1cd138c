/*
 * Runs a form from creation through showing, focus, modal use and closing to destruction, and
 * routes its keyboard input. Showing leads to Activate, which enters an initial control once per
 * showing; ShowModal puts the driver's modal loop around that, and ModalDone turns a modal result
 * into a close or a refusal. Release only queues a form, and ProcessPendingReleases frees it
 * later. Event handlers may hide the form, move the focus or destroy controls, so state is tested
 * again after many of them.
 */
#include "CustomForm.h"
#include "Application.h"
#include "Button.h"
#include "Menus.h"
#include "Screen.h"
#include "ScreenDriver.h"
#include "ShortCuts.h"
#include "rtl/Exceptions.h"
#include <algorithm>

namespace {
// Never destroyed, like the screen: forms may go during the process's own exit.
std::vector<TCustomForm*>& modalForms = *new std::vector<TCustomForm*>;
// Holds references, so a form destroyed before its turn reads as null and is skipped.
std::vector<TComponentRef<TCustomForm>>& PendingReleases() {
    static auto* pending = new std::vector<TComponentRef<TCustomForm>>;
    return *pending;
}

// Runs a form's own event; what it raises goes to the form's application, as the original's
// message loop does.
void Fire(TCustomForm* form, const TNotifyEvent& event) {
    if (!event) return;
    try {
        event(form);
    } catch (...) {
        HandleUserException(form);
    }
}

// Searches depth first in control order, so a button inside an earlier panel is found before a
// later one beside that panel. A hidden or disabled candidate is passed over and the search goes
// on.
TButton* FindButton(TWinControl* parent, bool wantDefault) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (auto* b = dynamic_cast<TButton*>(c)) {
            if ((wantDefault ? b->Default : b->Cancel) && b->Showing() && b->EnabledInChain()) return b;
        } else if (auto* w = dynamic_cast<TWinControl*>(c)) {
            if (TButton* found = FindButton(w, wantDefault)) return found;
        }
    }
    return nullptr;
}
} // namespace

// Climbs to the topmost parent, so a form placed inside another yields the outer one. The result
// is null when the top is not a form.
TCustomForm* GetParentForm(const TControl* control) {
    const TControl* top = control;
    while (top && top->Parent())
        top = top->Parent();
    return const_cast<TCustomForm*>(dynamic_cast<const TCustomForm*>(top));
}

const std::vector<TCustomForm*>& ModalForms() {
    return modalForms;
}

// Sorts the queue before freeing anything, because a form's destruction may call Release and add
// to the queue. With A, A and a modal B queued, A is freed once and B waits for a later call.
void ProcessPendingReleases() {
    auto& pending = PendingReleases();
    std::vector<TCustomForm*> due;
    std::vector<TComponentRef<TCustomForm>> keep;
    for (auto& ref : pending) {
        TCustomForm* f = ref.Get();
        if (!f) continue;
        if (f->Modal())
            keep.push_back(ref);
        else if (std::find(due.begin(), due.end(), f) == due.end())
            due.push_back(f);
    }
    pending = std::move(keep);
    for (TCustomForm* f : due)
        f->Free();
}

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
    SetVisibleFlag(false);
    Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
    BeginDestroy();
    std::erase(modalForms, this);
    Screen->RemoveForm(this);
    ScreenDriver().FormDestroyed(*this);
}

// May run more than once for a form, as the destructor calls it too; destroyFired_ keeps OnDestroy
// to one run. The form is hidden by its flag alone, without OnHide, and OnDestroy is left out if
// AfterConstruction never ran.
void TCustomForm::BeginDestroy() {
    if (!destroyFired_) {
        destroyFired_ = true;
        if (Visible()) {
            SetVisibleFlag(false);
            active_ = false;
        }
        if (created_) Fire(this, OnDestroy);
    }
    TComponent::BeginDestroy();
}

void TCustomForm::AfterConstruction() {
    if (created_) return;
    created_ = true;
    Fire(this, OnCreate);
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (control && (control == this || control->ParentForm() != this || !control->CanFocus()))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    ChangeFocus(control);
}

// An inactive form just remembers the control, without events. Otherwise exits run from the old
// control outwards up to the first container shared with the new one, then enters run inwards.
// Moving from Edit1 in Panel1 to Edit2 in Panel2 exits Edit1 and Panel1, then enters Panel2 and
// Edit2.
void TCustomForm::ChangeFocus(TWinControl* to) {
    TWinControl* from = ActiveControl();
    if (from == to) return;
    if (!active_) {
        activeControl_.Set(to);
        return;
    }
    // Each change takes a new number. If this one is 5 and a handler moves the focus, the counter
    // reads 6 on return, and this change stops.
    const int generation = ++focusGeneration_;
    const bool nested = changingFocus_;
    changingFocus_ = true;
    struct Reset {
        bool& flag;
        bool value;
        ~Reset() { flag = value; }
    } reset{changingFocus_, nested};

    // A change asked for by an exit or enter handler wins over the change that ran the handler; the
    // exits already running are not run again.
    if (!nested) {
        TComponentRef<TWinControl> target;
        target.Set(to);
        for (TWinControl* c = from; c && c != this; c = c->Parent()) {
            if (to && c->ContainsControl(to)) break;
            c->DoExit(); // an exception here keeps the focus where it was
            if (generation != focusGeneration_) return;
        }
        if (to && !target.Get()) return; // destroyed by an exit handler
    }
    activeControl_.Set(to);
    // A nested change has run no exits of its own, so without `from` it enters every container
    // between the form and the new control.
    from = nested ? nullptr : from;
    // Collected as references before the first enter runs, since a handler may destroy a control
    // whose turn is still to come.
    std::vector<TComponentRef<TWinControl>> entering;
    for (TWinControl* c = to; c && c != this; c = c->Parent()) {
        if (from && c->ContainsControl(from)) break;
        entering.emplace_back().Set(c);
    }
    for (auto it = entering.rbegin(); it != entering.rend(); ++it) {
        if (TWinControl* c = it->Get()) c->DoEnter();
        if (generation != focusGeneration_) return;
    }
}

// Drops the focus without running exit handlers.
void TCustomForm::DefocusControl(TWinControl* control) {
    if (control && control->ContainsControl(ActiveControl())) activeControl_.Set(nullptr);
}

void TCustomForm::Show() {
    if (Visible() && !active_)
        Activate(); // brought to the front again
    else
        SetVisible(true);
}
void TCustomForm::Hide() {
    SetVisible(false);
}

void TCustomForm::SetVisible(bool v) {
    if (v == Visible()) return;
    if (v) {
        SetVisibleFlag(true);
        Realign();
        Fire(this, OnShow);
        // OnShow may have hidden the form again; then the driver is not told and nothing is
        // activated.
        if (!Visible()) return;
        ScreenDriver().FormShown(*this);
        Activate();
    } else {
        Fire(this, OnHide);
        SetVisibleFlag(false);
        // Lets the next showing enter its initial control anew.
        enteredSinceShown_ = false;
        if (Screen->ActiveForm() == this) {
            // The most recently shown form that is still visible takes over, without events.
            TCustomForm* next = nullptr;
            for (int i = Screen->FormCount() - 1; i >= 0 && !next; --i)
                if (Screen->Forms(i) != this && Screen->Forms(i)->Visible()) next = Screen->Forms(i);
            Screen->SetActiveForm(next);
            if (next) next->active_ = true;
        }
        active_ = false;
        ScreenDriver().FormHidden(*this);
    }
}

void TCustomForm::Activate() {
    Screen->SetActiveForm(this);
    active_ = true;
    Fire(this, OnActivate);
    // OnActivate may have hidden or deactivated the form, hence the second look at active_.
    if (!enteredSinceShown_ && active_) {
        enteredSinceShown_ = true;
        EnterInitialControl();
    }
}

void TCustomForm::Deactivate() {
    if (!active_) return;
    active_ = false;
    Fire(this, OnDeactivate);
}

void TCustomForm::EnterInitialControl() {
    TWinControl* target = ActiveControl();
    if (!target || !target->CanFocus()) target = FindNextControl(nullptr, true, true, false);
    // Cleared first, since ChangeFocus returns at once when the control already has the focus, and
    // its enter events would not run.
    activeControl_.Set(nullptr);
    if (!target) return;
    try {
        ChangeFocus(target);
    } catch (...) {
        HandleUserException(target);
    }
}

TModalResult TCustomForm::ShowModal() {
    if (Visible() || modal_ || !Enabled()) throw EInvalidOperation("Cannot make a visible window modal");
    modal_ = true;
    closeAccepted_ = false;
    // Reset before Show, so a result left from an earlier run cannot end this one, while one set
    // in OnShow still counts.
    modalResult_ = mrNone;
    modalForms.push_back(this);
    TComponentRef<TCustomForm> previous;
    previous.Set(Screen->ActiveForm());
    const TCursor savedCursor = Screen->Cursor();
    Screen->SetCursor(crDefault);

    // Runs after success and failure alike. The earlier form is activated again only if it still
    // exists and is visible.
    auto finish = [&] {
        SetVisible(false);
        modal_ = false;
        std::erase(modalForms, this);
        Screen->SetCursor(savedCursor);
        if (TCustomForm* p = previous.Get(); p && p->Visible()) p->Activate();
    };
    try {
        Show();
        ScreenDriver().RunModal(*this);
    } catch (...) {
        finish();
        throw;
    }
    finish();
    // Copied before the releases, which may free this very form if it closed with caFree; no
    // member may be touched after them. It also has to follow finish(), as a form still marked
    // modal would stay queued.
    const TModalResult result = modalResult_;
    ProcessPendingReleases();
    return result;
}

// Once a close is accepted, further calls answer true without asking again. When the application
// has terminated, CloseQuery and OnClose are skipped, and a missing result becomes mrCancel.
bool TCustomForm::ModalDone() {
    if (closeAccepted_) return true;
    if (TApplication* app = ApplicationOf(this); app && app->Terminated()) {
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
    } else {
        if (modalResult_ == mrNone) return false;
        // Starting from caNone makes a refusal by CloseQuery and an exception end the same way:
        // the form stays open.
        TCloseAction action = caNone;
        try {
            if (CloseQuery()) {
                action = caHide;
                DoClose(action);
            }
        } catch (...) {
            action = caNone;
            HandleUserException(this);
        }
        if (action == caNone) {
            // Without this the refused result would raise the same question at the next call.
            modalResult_ = mrNone;
            return false;
        }
        if (action == caFree) Release();
    }
    closeAccepted_ = true;
    SetVisible(false);
    return true;
}

void TCustomForm::Close() {
    if (modal_) {
        // Only sets the result; CloseQuery and OnClose are left to ModalDone.
        modalResult_ = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    if (TApplication* app = ApplicationOf(this); app && app->MainForm() == this) app->Terminate();
    if (action == caMinimize) {
        WindowState = wsMinimized;
        return;
    }
    Hide();
    if (action == caFree) Release();
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}

// The form lives on until the queue is processed, so its own handlers can call this and still
// return into it.
void TCustomForm::Release() {
    PendingReleases().emplace_back().Set(this);
}

bool TCustomForm::IsShortCut(TControl* target, WORD key, TShiftState shift) {
    const TShortCut sc = ShortCut(key, shift);
    // Menus are tried from the focused control outwards to the form.
    for (TControl* c = target; c; c = c->Parent())
        if (TPopupMenu* menu = c->PopupMenu(); menu && menu->IsShortCut(sc)) return true;
    return false;
}

bool TCustomForm::DialogKey(WORD key, TShiftState shift) {
    if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return false;
    switch (key) {
    case VK_TAB:
        SelectNext(ActiveControl(), !shift.Contains(ssShift), true);
        return true;
    case VK_RETURN:
    case VK_ESCAPE:
        // Without a usable button the key is not consumed and goes on to the focused control.
        if (TButton* b = FindButton(this, key == VK_RETURN)) {
            b->Click();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Offers a key to popup menu shortcuts, then to dialog keys unless the control wants it, then to
// the form's preview, the control's event and the control itself. A handler that sets the key to 0
// ends all of this, including the character that would follow.
void TCustomForm::KeyboardInput(WORD key, TShiftState shift, TKeyChar ch) {
    TComponentRef<TWinControl> target;
    target.Set(ActiveControl() ? ActiveControl() : this);
    auto alive = [&] { return target.Get() != nullptr; };
    // Off when the form itself is the target; its handlers would otherwise run twice for one key.
    const bool preview = KeyPreview && target.Get() != this;
    if (key != 0) {
        if (IsShortCut(target.Get(), key, shift)) return;
        if (!target->WantsKey(key, shift) && DialogKey(key, shift)) return;
        if (preview && OnKeyDown) {
            OnKeyDown(this, key, shift);
            if (key == 0 || !alive()) return;
        }
        if (target->OnKeyDown) target->OnKeyDown(target.Get(), key, shift);
        if (key == 0 || !alive()) return;
        target->KeyDown(key, shift);
        if (key == 0 || !alive()) return;
    }
    if (ch != 0) {
        if (preview && OnKeyPress) OnKeyPress(this, ch);
        // A handler may replace the character, and the next stage gets the new one; 0 swallows it,
        // but key up still follows.
        if (ch != 0 && alive() && target->OnKeyPress) target->OnKeyPress(target.Get(), ch);
        if (ch != 0 && alive()) target->KeyPress(ch);
    }
    if (key != 0 && alive()) {
        if (preview && OnKeyUp) OnKeyUp(this, key, shift);
        if (key != 0 && alive() && target->OnKeyUp) target->OnKeyUp(target.Get(), key, shift);
        if (key != 0 && alive()) target->KeyUp(key, shift);
    }
}
