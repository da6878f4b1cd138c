#pragma once
// A data-aware number box; the field takes the typed number when the box is left or posted.
#include "cxTextEdit.h"

class TcxDBCalcEdit : public TcxCustomDBTextEdit {
  public:
    using TcxCustomDBTextEdit::TcxCustomDBTextEdit;
    std::string ClassName() const override { return "TcxDBCalcEdit"; }
    double Value() const;
};
