#pragma once
// A group of radio buttons made from a list of captions; ItemIndex is the checked one (-1: none).
#include "WinControl.h"
#include "rtl/Strings.h"

class TCustomRadioGroup : public TWinControl {
  public:
    explicit TCustomRadioGroup(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TCustomRadioGroup"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
    TStringList& Items() { return items_; }
    const TStringList& Items() const { return items_; }
    int ItemIndex() const { return itemIndex_; }
    // A change runs the click handler, as the original's buttons do.
    virtual void SetItemIndex(int index);
    int Columns = 1;
    bool FocusOnClick() const override { return true; }
    // Arrow keys move the check.
    void KeyDown(WORD& key, TShiftState shift) override;

  protected:
    void UserChoose(int index) override;
    void UserClick() override {}

  private:
    TStringList items_;
    int itemIndex_ = -1;
};

class TRadioGroup : public TCustomRadioGroup {
  public:
    using TCustomRadioGroup::TCustomRadioGroup;
    std::string ClassName() const override { return "TRadioGroup"; }
};
