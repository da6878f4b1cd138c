/*
 * Pairs a list of strings with a selected position, where the position refers to a place in the
 * list and not to a particular text. Callers edit the list directly through Items(), and the
 * selection is checked against the count both when the list changes and when it is read.
 */
#pragma once
// A list of text items with one selected item (ItemIndex, -1: none).
#include "WinControl.h"
#include "rtl/Strings.h"

class TCustomListBox : public TWinControl {
  public:
    explicit TCustomListBox(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TCustomListBox"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
    // The constructor uses this list's OnChange to drop an outdated selection; assigning another
    // handler replaces that.
    TStringList& Items() { return items_; }
    const TStringList& Items() const { return items_; }
    bool Sorted() const { return items_.Sorted(); }
    void SetSorted(bool v) { items_.SetSorted(v); }
    int ItemIndex() const { return itemIndex_ < items_.Count() ? itemIndex_ : -1; }
    void SetItemIndex(int index);
    int Count() const { return items_.Count(); }
    bool FocusOnClick() const override { return true; }
    void KeyDown(WORD& key, TShiftState shift) override;

  protected:
    // Selecting an item with the mouse runs the click handler.
    void UserChoose(int index) override;

  private:
    TStringList items_;
    int itemIndex_ = -1;
};

class TListBox : public TCustomListBox {
  public:
    using TCustomListBox::TCustomListBox;
    std::string ClassName() const override { return "TListBox"; }
};
