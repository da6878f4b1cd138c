/*
 * Ties a combo box to a field: EditCanModify asks the dataset for edit mode, Change and Select
 * report new text, and DoExit hands it to the link for writing.
 */
#pragma once
// A data-aware combo box over the field's text.
#include "ComboBox.h"
#include "ControlDataLink.h"

class TDBComboBox : public TCustomComboBox, public TFieldBinding {
  public:
    explicit TDBComboBox(TComponent* owner = nullptr);
    ~TDBComboBox() override { link_.Detach(); }
    std::string ClassName() const override { return "TDBComboBox"; }
    void SetDataField(std::string name);
    void DoExit() override;

  protected:
    bool EditCanModify() override { return link_.CanModify() && link_.Edit(); }
    void Change() override;
    void Select() override;

  private:
    void DataChange();
};
