#pragma once
// A data-aware check box: checked when the field's text matches ValueChecked, unchecked when it
// matches ValueUnchecked (each may list several values separated by ';', without regard to case),
// grayed otherwise. A click of the user edits the record; the value is written when the box is left
// or the record is posted.
#include "CheckBox.h"
#include "ControlDataLink.h"

class TDBCheckBox : public TCustomCheckBox, public TFieldBinding {
  public:
    explicit TDBCheckBox(TComponent* owner = nullptr);
    ~TDBCheckBox() override { link_.Detach(); }
    std::string ClassName() const override { return "TDBCheckBox"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
    void SetDataField(std::string name);
    bool ReadOnly = false;
    void SetReadOnly(bool v) { ReadOnly = v; }
    std::string ValueChecked = "True";
    std::string ValueUnchecked = "False";
    void DoExit() override;

  protected:
    void Toggle() override;

  private:
    void DataChange();
    void UpdateData();
};
