/*
 * Turns the text of the date boxes into dates and back. The text is the only state here and is
 * parsed on each read, while the data-aware box leaves field text to DateFieldText and
 * StoreDateText.
 */
#include "cxDateEdit.h"
#include "rtl/Conversions.h"
#include "rtl/FormatSettings.h"
#include "rtl/Formatting.h"
#include "rtl/StrUtils.h"

namespace {
// Trims first, so spaces around a date do no harm. On false the callers drop d and return
// TDateTime() or Null.
bool TryDate(const std::string& text, TDateTime& d) {
    return TryStrToDate(Trim(text), d);
}
} // namespace

TDateTime TcxDateEdit::Date() const {
    TDateTime d;
    return TryDate(Text(), d) ? d : TDateTime();
}

void TcxDateEdit::SetDate(TDateTime d) {
    SetText(FormatDateTime(FormatSettings.ShortDateFormat, d));
}

Variant TcxDateEdit::EditValue() const {
    TDateTime d;
    return TryDate(Text(), d) ? Variant(d) : Variant::Null();
}

TDateTime TcxDBDateEdit::Date() const {
    TDateTime d;
    return TryDate(Text(), d) ? d : TDateTime();
}

std::string TcxDBDateEdit::FieldText(TField* f, bool) const {
    return DateFieldText(f);
}
void TcxDBDateEdit::WriteField(TField* f, const std::string& text) {
    StoreDateText(f, text);
}
