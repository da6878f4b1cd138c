/*
 * Keeps a windowed control's children in two lists, one with all of them in parenting order and
 * one with the windowed ones in tab order, and builds focus search and layout on these. The focus
 * itself belongs to the parent form: a control asks the form for it, and has the form take it away
 * before the control is hidden, disabled or removed. Realign shares out the client area among the
 * aligned children and then repeats this inside them.
 */
#include "WinControl.h"
#include "CustomForm.h"
#include "rtl/Exceptions.h"
#include <algorithm>

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// The loop relies on a freed child taking itself out of controls_; the last child goes first.
TWinControl::~TWinControl() {
    BeginDestroy();
    // The controls it parents go with it, as in the original.
    while (!controls_.empty())
        controls_.back()->Free();
    // Leave the parent while still a windowed control, so it drops this one from its tab order.
    SetParent(nullptr);
}

void TWinControl::InsertControl(TControl* c) {
    controls_.push_back(c);
    if (auto* w = dynamic_cast<TWinControl*>(c)) tabList_.push_back(w);
}

void TWinControl::RemoveControl(TControl* c) {
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
        // Comes before the lists change, while this control still holds the child.
        if (TCustomForm* form = ParentForm()) form->DefocusControl(w);
        std::erase(tabList_, w);
    }
    std::erase(controls_, c);
}

bool TWinControl::ContainsControl(const TControl* c) const {
    for (; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

int TWinControl::TabOrder() const {
    if (!Parent()) return -1;
    const auto& v = Parent()->tabList_;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void TWinControl::SetTabOrder(int order) {
    if (!Parent()) return;
    auto& v = Parent()->tabList_;
    // Taken out before the clamp, so the highest position is the number of the others: with A, B,
    // C, moving A to 5 clamps to 2 and gives B, C, A.
    std::erase(v, this);
    order = std::clamp(order, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + order, this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    for (TWinControl* c : tabList_) {
        list.push_back(c);
        c->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    const int n = static_cast<int>(list.size());
    int start = static_cast<int>(std::find(list.begin(), list.end(), current) - list.begin());
    // For a control not in the list, the start is set so that the first step lands on an end: with
    // n = 3, forward goes from 2 to 0 and backward from 0 to 2.
    if (start == n) start = goForward ? n - 1 : 0;
    int i = start;
    do {
        if (goForward) {
            if (++i == n) i = 0;
        } else {
            if (i == 0) i = n;
            --i;
        }
        TWinControl* c = list[static_cast<size_t>(i)];
        // The loop comes round to start last, so current has to be skipped here; the result is
        // null when no other control fits.
        if (c != current && c->CanFocus() && (!checkTabStop || c->TabStop) &&
            (!checkParent || c->Parent() == this))
            return c;
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
    // Without the tab stop test, only direct children are considered.
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop))
        next->SetFocus();
}

bool TWinControl::CanFocus() const {
    const TCustomForm* form = ParentForm();
    if (!form) return false;
    // The walk stops below the form, so the form's own visibility does not matter here.
    for (const TControl* c = this; c != form; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

bool TWinControl::Focused() const {
    const TCustomForm* form = ParentForm();
    return form && form->Active() && form->ActiveControl() == this;
}

void TWinControl::SetFocus() {
    TCustomForm* form = ParentForm();
    if (!form) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    form->FocusControl(this);
}

void TWinControl::SetVisible(bool v) {
    // The focus leaves before the flag changes, so an exception from DefocusControl leaves the
    // control visible. A form does not defocus itself.
    if (!v && Visible())
        if (TCustomForm* form = ParentForm(); form && form != this) form->DefocusControl(this);
    TControl::SetVisible(v);
}

void TWinControl::SetEnabled(bool v) {
    if (!v && Enabled())
        if (TCustomForm* form = ParentForm(); form && form != this) form->DefocusControl(this);
    TControl::SetEnabled(v);
}

void TWinControl::Realign() {
    int left = 0, top = 0, right = ClientWidth(), bottom = ClientHeight();
    std::vector<TControl*> tops;
    for (TControl* c : controls_)
        if (c->Visible() && c->Align == alTop) tops.push_back(c);
    // Top controls stack by their present Top, with ties in parenting order. The sort works on a
    // copy because controls_ is also the drawing order.
    std::stable_sort(tops.begin(), tops.end(), [](TControl* a, TControl* b) { return a->Top < b->Top; });
    for (TControl* c : tops) {
        c->SetBounds(left, top, right - left, c->Height);
        top += c->Height;
    }
    // Bottom controls stack upwards in parenting order. In an area 100 high, a top control of 29
    // and a bottom one of 20 leave 100 - 29 - 20 = 51 for the sides and the client.
    for (TControl* c : controls_) {
        if (!c->Visible()) continue;
        if (c->Align == alBottom) {
            c->SetBounds(left, bottom - c->Height, right - left, c->Height);
            bottom -= c->Height;
        }
    }
    for (TControl* c : controls_) {
        if (!c->Visible()) continue;
        if (c->Align == alLeft) {
            c->SetBounds(left, top, c->Width, bottom - top);
            left += c->Width;
        } else if (c->Align == alRight) {
            c->SetBounds(right - c->Width, top, c->Width, bottom - top);
            right -= c->Width;
        }
    }
    for (TControl* c : controls_)
        if (c->Visible() && c->Align == alClient) c->SetBounds(left, top, right - left, bottom - top);
    // Comes last, as a child lays out its own children within the bounds just set.
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->Realign();
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}
