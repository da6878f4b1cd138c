#pragma once
// Radio groups of the grid pack: items with a caption and a value; EditValue is the checked item's
// value. A change of the checked item by the user or by code fires Properties.OnChange and OnClick;
// the field's own value moves the check silently. The data-aware group starts editing when the user
// chooses and writes the value when it is left or the record is posted.
#include "cxEdit.h"
#include "cxEditProperties.h"
#include "vcl/WinControl.h"
#include <vector>

struct TcxRadioGroupItem {
    std::string Caption;
    Variant Value = ::Null;
};

class TcxRadioGroupProperties : public TcxCustomEditProperties {
  public:
    std::string ClassName() const override { return "TcxRadioGroupProperties"; }
    std::vector<TcxRadioGroupItem> Items;
    int Columns = 1;
    void AddItem(std::string caption, Variant value) {
        Items.push_back({std::move(caption), std::move(value)});
    }
};

class TcxCustomRadioGroup : public TWinControl {
  public:
    explicit TcxCustomRadioGroup(TComponent* owner = nullptr);
    ~TcxCustomRadioGroup() override { link_.Detach(); }
    std::string ClassName() const override { return "TcxCustomRadioGroup"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
    TcxRadioGroupProperties& Properties() { return properties_; }
    TcxEditStyle Style;

    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    Variant EditValue() const;
    void SetEditValue(const Variant& v);

    bool FocusOnClick() const override { return true; }
    void KeyDown(WORD& key, TShiftState shift) override;
    void DoExit() override;

  protected:
    void UserChoose(int index) override;
    void UserClick() override {}
    void DataChange();
    TControlDataLink link_;

  private:
    void Select(int index, bool silent);
    TcxRadioGroupProperties properties_;
    int itemIndex_ = -1;
};

class TcxRadioGroup : public TcxCustomRadioGroup {
  public:
    using TcxCustomRadioGroup::TcxCustomRadioGroup;
    std::string ClassName() const override { return "TcxRadioGroup"; }
};

class TcxDBRadioGroup : public TcxCustomRadioGroup {
  public:
    explicit TcxDBRadioGroup(TComponent* owner = nullptr)
        : TcxCustomRadioGroup(owner), dataBinding_(link_, [this] { DataChange(); }) {}
    std::string ClassName() const override { return "TcxDBRadioGroup"; }
    TcxDBEditDataBinding& DataBinding() { return dataBinding_; }

  private:
    TcxDBEditDataBinding dataBinding_;
};
