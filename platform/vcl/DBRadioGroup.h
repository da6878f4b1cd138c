#pragma once
// A data-aware radio group: Values holds the stored value of each item (the item's caption when
// Values is empty). The user's choice edits the record and is written when the group is left or the
// record is posted; the field's value moving the check runs no click handler.
#include "ControlDataLink.h"
#include "RadioGroup.h"

class TDBRadioGroup : public TCustomRadioGroup, public TFieldBinding {
  public:
    explicit TDBRadioGroup(TComponent* owner = nullptr);
    ~TDBRadioGroup() override { link_.Detach(); }
    std::string ClassName() const override { return "TDBRadioGroup"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
    void SetDataField(std::string name);
    bool ReadOnly = false;
    void SetReadOnly(bool v) { ReadOnly = v; }
    TStringList& Values() { return values_; }
    const std::string& Value() const { return value_; }
    void SetValue(const std::string& v);
    void SetItemIndex(int index) override;
    void Click() override;
    void DoExit() override;

  protected:
    void UserChoose(int index) override;

  private:
    std::string ButtonValue(int index) const;
    void DataChange();
    TStringList values_;
    std::string value_;
    bool inSetValue_ = false;
};
