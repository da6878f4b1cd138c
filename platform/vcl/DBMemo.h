/*
 * Combines a memo with a field binding; the overrides route typing, Escape and leaving the control
 * through the link.
 */
#pragma once
// A data-aware memo: the field's text in lines, written back when left or posted.
#include "ControlDataLink.h"
#include "Memo.h"

class TCustomDBMemo : public TCustomMemo, public TFieldBinding {
  public:
    explicit TCustomDBMemo(TComponent* owner = nullptr);
    ~TCustomDBMemo() override { link_.Detach(); }
    std::string ClassName() const override { return "TCustomDBMemo"; }
    void SetDataField(std::string name);
    void DoExit() override;
    void KeyPress(TKeyChar& key) override;

  protected:
    // Permission is checked first, so a link that cannot be modified is never asked to enter edit
    // mode.
    bool EditCanModify() override { return link_.CanModify() && link_.Edit(); }
    void Change() override;

    void DataChange();
};

class TDBMemo : public TCustomDBMemo {
  public:
    using TCustomDBMemo::TCustomDBMemo;
    std::string ClassName() const override { return "TDBMemo"; }
};
