#pragma once
// A data-aware memo: the field's text in lines, written back when left or posted.
#include "ControlDataLink.h"
#include "Memo.h"

class TCustomDBMemo : public TCustomMemo {
  public:
    explicit TCustomDBMemo(TComponent* owner = nullptr);
    ~TCustomDBMemo() override { link_.Detach(); }
    std::string ClassName() const override { return "TCustomDBMemo"; }
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* ds) { link_.SetDataSource(ds); }
    const std::string& DataField() const { return link_.FieldName; }
    void SetDataField(std::string name);
    TField* Field() const { return link_.Field(); }
    void DoExit() override;
    void KeyPress(TKeyChar& key) override;

  protected:
    bool EditCanModify() override { return link_.CanModify() && link_.Edit(); }
    void Change() override;

    void DataChange();
    TControlDataLink link_;
};

class TDBMemo : public TCustomDBMemo {
  public:
    using TCustomDBMemo::TCustomDBMemo;
    std::string ClassName() const override { return "TDBMemo"; }
};
