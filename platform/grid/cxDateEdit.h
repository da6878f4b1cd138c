#pragma once
// Date boxes of the grid pack, in the short date format; an empty box means no date.
#include "cxTextEdit.h"

class TcxDateEdit : public TcxTextEdit {
  public:
    using TcxTextEdit::TcxTextEdit;
    std::string ClassName() const override { return "TcxDateEdit"; }
    // The typed date, 0 when the box holds none.
    TDateTime Date() const;
    void SetDate(TDateTime d);
    // The date, or Null when the box holds none.
    Variant EditValue() const;
};

// The data-aware date box: an empty box clears the field; a text that is no date keeps the focus.
class TcxDBDateEdit : public TcxCustomDBTextEdit {
  public:
    using TcxCustomDBTextEdit::TcxCustomDBTextEdit;
    std::string ClassName() const override { return "TcxDBDateEdit"; }
    TDateTime Date() const;

  protected:
    std::string FieldText(TField* f, bool editing) const override;
    void WriteField(TField* f, const std::string& text) override;
};
