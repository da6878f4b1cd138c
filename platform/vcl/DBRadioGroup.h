#pragma once
// A data-aware radio group: Values holds the stored value of each item (the item's caption when
// Values is empty). The user's choice edits the record and is written when the group is left or the
// record is posted; the field's value moving the check runs no click handler.
#include "ControlDataLink.h"
#include "RadioGroup.h"

class TDBRadioGroup : public TCustomRadioGroup {
  public:
    explicit TDBRadioGroup(TComponent* owner = nullptr);
    ~TDBRadioGroup() override { link_.Detach(); }
    std::string ClassName() const override { return "TDBRadioGroup"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* ds) { link_.SetDataSource(ds); }
    const std::string& DataField() const { return link_.FieldName; }
    void SetDataField(std::string name);
    TField* Field() const { return link_.Field(); }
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
    TControlDataLink link_;
    TStringList values_;
    std::string value_;
    bool inSetValue_ = false;
};
