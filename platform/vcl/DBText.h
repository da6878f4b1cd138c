#pragma once
// The display text of a field, read-only.
#include "ControlDataLink.h"
#include "Label.h"

class TDBText : public TControl {
  public:
    explicit TDBText(TComponent* owner = nullptr);
    ~TDBText() override { link_.Detach(); }
    std::string ClassName() const override { return "TDBText"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* ds) { link_.SetDataSource(ds); }
    const std::string& DataField() const { return link_.FieldName; }
    void SetDataField(std::string name);
    TField* Field() const { return link_.Field(); }
    TAlignment Alignment = taLeftJustify;
    bool AutoSize = false;
    bool WordWrap = false;
    bool Transparent = false;

  private:
    void DataChange();
    TControlDataLink link_;
};
