#pragma once
// Tabbed pages. Only the active page is visible, so controls on other pages cannot take the focus.
#include "WinControl.h"
#include <vector>

class TPageControl;

class TTabSheet : public TWinControl {
  public:
    explicit TTabSheet(TComponent* owner = nullptr);
    ~TTabSheet() override;
    std::string ClassName() const override { return "TTabSheet"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
    TPageControl* PageControl() const { return pageControl_; }
    void SetPageControl(TPageControl* pc);
    // Parenting a sheet to a page control makes it one of its pages.
    void SetParent(TWinControl* parent) override;
    int PageIndex() const;
    void SetPageIndex(int index);
    bool TabVisible = true;
    int ImageIndex = -1;

  private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
};

using TTabChangingEvent = std::function<void(TObject* sender, bool& allowChange)>;

class TPageControl : public TWinControl {
  public:
    explicit TPageControl(TComponent* owner = nullptr);
    ~TPageControl() override;
    std::string ClassName() const override { return "TPageControl"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int i) const { return pages_.at(static_cast<size_t>(i)); }
    TTabSheet* ActivePage() const { return activePage_; }
    // Shows the page and hides the others; a focused control on the old page loses the focus (its
    // exit handler runs; when it refuses, the page stays). No change events, as the original.
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;
    bool FocusOnClick() const override { return true; }

  protected:
    // The user clicked a tab: OnChanging may refuse, then the page changes and OnChange runs.
    void UserChoose(int index) override;

  private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    std::vector<TTabSheet*> pages_;
    TTabSheet* activePage_ = nullptr;
};
