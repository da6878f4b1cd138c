#pragma once
// Spin editors: a number kept within MinValue..MaxValue (no bounds when both are 0), stepped by
// Increment with the Up and Down keys or the spin buttons. The data-aware one writes every change of
// its value to the field at once; typed text is bounded when the box is left.
#include "cxEdit.h"
#include "cxEditProperties.h"
#include "vcl/DBEdit.h"

enum class TcxSpinEditValueType { vtInt, vtFloat };
using enum TcxSpinEditValueType;

class TcxSpinEditProperties : public TcxTextEditProperties {
  public:
    std::string ClassName() const override { return "TcxSpinEditProperties"; }
    double MinValue = 0;
    double MaxValue = 0;
    double Increment = 1;
    TcxSpinEditValueType ValueType = vtInt;
    double Bound(double v) const;
};

class TcxCustomSpinEdit : public TCustomDBEdit {
  public:
    explicit TcxCustomSpinEdit(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TcxCustomSpinEdit"; }
    TcxSpinEditProperties& Properties() { return properties_; }
    TcxEditStyle Style;
    void DescribeForDrawing(TControlDrawing& d) const override; // drawn in Style.Color

    // The value shown (0 when the box is empty), and Null for an empty box.
    double Value() const;
    Variant EditValue() const;
    // Sets a bounded value (written to the field at once when bound to one).
    void SetValue(double v);
    // One step up (+1) or down (-1), as the spin buttons do; false when the box cannot change.
    bool Spin(int direction);

    void KeyDown(WORD& key, TShiftState shift) override;
    void DoExit() override;

  protected:
    bool IsReadOnly() const override { return ReadOnly || properties_.ReadOnly; }
    bool EditCanModify() override;
    void Change() override;
    std::string FieldText(TField* f, bool editing) const override;
    void WriteField(TField* f, const std::string& text) override;

  private:
    std::string Format(double v) const;
    void Store(const Variant& v);
    TcxSpinEditProperties properties_;
    bool storing_ = false;
};

class TcxSpinEdit : public TcxCustomSpinEdit {
  public:
    using TcxCustomSpinEdit::TcxCustomSpinEdit;
    std::string ClassName() const override { return "TcxSpinEdit"; }
};

class TcxDBSpinEdit : public TcxCustomSpinEdit {
  public:
    explicit TcxDBSpinEdit(TComponent* owner = nullptr)
        : TcxCustomSpinEdit(owner), dataBinding_(link_, [this] { DataChange(); }) {}
    std::string ClassName() const override { return "TcxDBSpinEdit"; }
    TcxDBEditDataBinding& DataBinding() { return dataBinding_; }

  private:
    TcxDBEditDataBinding dataBinding_;
};

// The user clicks a spin button (+1 up, -1 down).
void UserSpin(TcxCustomSpinEdit* edit, int direction);
