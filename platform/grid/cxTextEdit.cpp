/*
 * Raises OnChange for the text editors and reads the calculator's number, with text that is not a
 * number counting as 0.
 */
#include "cxTextEdit.h"
#include "cxCalcEdit.h"
#include "cxMemo.h"
#include "rtl/Conversions.h"
#include "rtl/StrUtils.h"

void TcxTextEdit::Change() {
    TCustomEdit::Change();
    if (properties_.OnChange) properties_.OnChange(this);
}

void TcxCustomDBTextEdit::Change() {
    // Read before the inherited call, so the state on entry decides whether OnChange fires.
    const bool fromField = link_.Showing;
    TCustomDBEdit::Change();
    if (!fromField && properties_.OnChange) properties_.OnChange(this);
}

double TcxDBCalcEdit::Value() const {
    return StrToFloatDef(Trim(Text()), 0);
}

void TcxDBMemo::Change() {
    const bool fromField = link_.Showing;
    TCustomDBMemo::Change();
    if (!fromField && properties_.OnChange) properties_.OnChange(this);
}
