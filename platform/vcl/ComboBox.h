#pragma once
// A combo box: an edit with a drop-down list (csDropDown) or a pick-only list (csDropDownList, whose
// text is always the selected item's).
#include "WinControl.h"
#include "rtl/Strings.h"

enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
using enum TComboBoxStyle;

class TCustomComboBox : public TWinControl {
  public:
    explicit TCustomComboBox(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TCustomComboBox"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
    TStringList& Items() { return items_; }
    const TStringList& Items() const { return items_; }
    bool Sorted() const { return items_.Sorted(); }
    void SetSorted(bool v) { items_.SetSorted(v); }
    TComboBoxStyle Style = csDropDown;
    int DropDownCount = 8;
    int MaxLength = 0;
    bool ReadOnly = false;

    int ItemIndex() const;
    // Selects an item and shows its text, without change events (as the original).
    virtual void SetItemIndex(int index);
    std::string Text() const override;
    // A pick-only list selects the item with that text (or none).
    void SetText(std::string v) override;

    TNotifyEvent OnSelect, OnCloseUp, OnDropDown;
    bool FocusOnClick() const override { return true; }
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyPress(TKeyChar& key) override;

  protected:
    // The user picked an item from the list: click, select (OnSelect, else OnChange), close-up.
    void UserChoose(int index) override;
    void TextChanged() override { Change(); }
    virtual void Change();
    virtual void Select();
    // The user is about to change the value; false refuses it.
    virtual bool EditCanModify() { return true; }

  private:
    void SelectByUser(int index);
    TStringList items_;
    int itemIndex_ = -1;
};

class TComboBox : public TCustomComboBox {
  public:
    using TCustomComboBox::TCustomComboBox;
    std::string ClassName() const override { return "TComboBox"; }
};
