/*
 * Keeps a page control's list of sheets and shows the active one, moving the focus along when it
 * was inside the page being left. Sheets join and leave through SetParent, and SetActivePage does
 * the switching for every path. Only UserChoose runs OnChanging and OnChange, so a switch made
 * from code is silent.
 */
#include "PageControl.h"
#include "CustomForm.h"
#include "ScreenDriver.h"
#include "UserInput.h"
#include <algorithm>

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
    SetVisibleFlag(false);
}

TTabSheet::~TTabSheet() {
    BeginDestroy();
    if (pageControl_) pageControl_->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* pc) {
    SetParent(pc);
}

void TTabSheet::SetParent(TWinControl* parent) {
    if (parent == Parent()) return;
    // The sheet leaves its old page control before the parent changes and joins the new one
    // afterwards, because InsertPage may activate it at once.
    if (pageControl_) pageControl_->RemovePage(this);
    TWinControl::SetParent(parent);
    if (auto* pc = dynamic_cast<TPageControl*>(parent)) pc->InsertPage(this);
}

int TTabSheet::PageIndex() const {
    if (!pageControl_) return -1;
    const auto& v = pageControl_->pages_;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void TTabSheet::SetPageIndex(int index) {
    if (!pageControl_) return;
    auto& v = pageControl_->pages_;
    // The index applies to the list without this sheet: moving A to 1 in A, B, C gives B, A, C.
    // The active page stays the same.
    std::erase(v, this);
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
    TabStop = true;
    Width = 289;
    Height = 193;
}

TPageControl::~TPageControl() {
    BeginDestroy();
    // Sheets can outlive this control, and a cleared pointer keeps their destructors from calling
    // RemovePage on it.
    for (TTabSheet* p : pages_)
        p->pageControl_ = nullptr;
    pages_.clear();
    activePage_ = nullptr;
}

void TPageControl::InsertPage(TTabSheet* page) {
    pages_.push_back(page);
    page->pageControl_ = this;
    page->SetVisibleFlag(false);
    // The first sheet becomes active by itself. Its pageControl_ must already be set, or
    // SetActivePage would refuse it.
    if (!activePage_) SetActivePage(page);
}

void TPageControl::RemovePage(TTabSheet* page) {
    std::erase(pages_, page);
    page->pageControl_ = nullptr;
    if (activePage_ == page) {
        // Cleared first so that SetActivePage does not treat the departing sheet as the old page.
        activePage_ = nullptr;
        if (!pages_.empty()) SetActivePage(pages_.front());
    }
}

int TPageControl::ActivePageIndex() const {
    return activePage_ ? activePage_->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int index) {
    SetActivePage(index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr);
}

void TPageControl::SetActivePage(TTabSheet* page) {
    if (page && page->pageControl_ != this) return;
    if (page == activePage_) return;
    TCustomForm* form = ParentForm();
    const bool focusOnOldPage = form && activePage_ && activePage_ != form->ActiveControl() &&
                                activePage_->ContainsControl(form->ActiveControl());
    if (focusOnOldPage) {
        // The focus is moved from the inner control to the old page itself before anything
        // changes; if it does not arrive there, the switch is abandoned.
        form->SetActiveControl(activePage_);
        if (form->ActiveControl() != activePage_) return;
    }
    TTabSheet* old = activePage_;
    activePage_ = page;
    if (page) page->TWinControl::SetVisible(true);
    if (old) old->TWinControl::SetVisible(false);
    // If hiding the old page left the form without an active control, the new page gets the focus,
    // or this control when the page cannot take it.
    if (form && form->ActiveControl() == nullptr && old && focusOnOldPage) {
        if (page && page->CanFocus())
            form->SetActiveControl(page);
        else if (CanFocus())
            form->SetActiveControl(this);
    }
}

void TPageControl::UserChoose(int index) {
    if (index < 0 || index >= PageCount())
        throw EDriverFailure(TUserInput::Describe(this) + " has no page " + std::to_string(index));
    TTabSheet* page = pages_[static_cast<size_t>(index)];
    if (page == activePage_ || !page->TabVisible) return;
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    if (!allow) return;
    SetActivePage(page);
    // SetActivePage can give up over the focus, so OnChange runs only if the page really became
    // active.
    if (activePage_ == page && OnChange) OnChange(this);
}
