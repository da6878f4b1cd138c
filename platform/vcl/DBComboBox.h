#pragma once
// A data-aware combo box over the field's text.
#include "ComboBox.h"
#include "ControlDataLink.h"

class TDBComboBox : public TCustomComboBox {
  public:
    explicit TDBComboBox(TComponent* owner = nullptr);
    ~TDBComboBox() override { link_.Detach(); }
    std::string ClassName() const override { return "TDBComboBox"; }
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* ds) { link_.SetDataSource(ds); }
    const std::string& DataField() const { return link_.FieldName; }
    void SetDataField(std::string name);
    TField* Field() const { return link_.Field(); }
    void DoExit() override;

  protected:
    bool EditCanModify() override { return link_.CanModify() && link_.Edit(); }
    void Change() override;
    void Select() override;

  private:
    void DataChange();
    TControlDataLink link_;
};
