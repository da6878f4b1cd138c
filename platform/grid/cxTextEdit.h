#pragma once
// Text editors of the grid pack: read-only through ReadOnly or Properties.ReadOnly, painted with
// Style.Color, Properties.OnChange on every change made by the user or by code (not by the field's
// own value).
#include "cxEdit.h"
#include "cxEditProperties.h"
#include "rtl/Variant.h"
#include "vcl/DBEdit.h"

class TcxTextEdit : public TCustomEdit {
  public:
    using TCustomEdit::TCustomEdit;
    std::string ClassName() const override { return "TcxTextEdit"; }
    TcxTextEditProperties& Properties() { return properties_; }
    TcxEditStyle Style;
    void DescribeForDrawing(TControlDrawing& d) const override; // drawn in Style.Color
    // The text, or Null when empty.
    Variant EditValue() const { return Text().empty() ? Variant::Null() : Variant(Text()); }
    void SetEditValue(const Variant& v) { SetText(VarToStr(v)); }

  protected:
    bool IsReadOnly() const override { return ReadOnly || properties_.ReadOnly; }
    void Change() override;

  private:
    TcxTextEditProperties properties_;
};

// The data-aware text editors: the field's text, written back when left or posted.
class TcxCustomDBTextEdit : public TCustomDBEdit {
  public:
    explicit TcxCustomDBTextEdit(TComponent* owner = nullptr)
        : TCustomDBEdit(owner), dataBinding_(link_, [this] { DataChange(); }) {}
    std::string ClassName() const override { return "TcxCustomDBTextEdit"; }
    TcxTextEditProperties& Properties() { return properties_; }
    TcxEditStyle Style;
    void DescribeForDrawing(TControlDrawing& d) const override; // drawn in Style.Color
    TcxDBEditDataBinding& DataBinding() { return dataBinding_; }
    Variant EditValue() const { return Text().empty() ? Variant::Null() : Variant(Text()); }

  protected:
    bool IsReadOnly() const override { return ReadOnly || properties_.ReadOnly; }
    void Change() override;

  private:
    TcxTextEditProperties properties_;
    TcxDBEditDataBinding dataBinding_;
};

class TcxDBTextEdit : public TcxCustomDBTextEdit {
  public:
    using TcxCustomDBTextEdit::TcxCustomDBTextEdit;
    std::string ClassName() const override { return "TcxDBTextEdit"; }
};

// The other text-based editors of the pack, for units that take them all from this header.
#include "cxCalcEdit.h"
#include "cxDateEdit.h"
#include "cxMemo.h"
