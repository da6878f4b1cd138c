/*
 * Moves text between an edit box and a field, with FieldText and WriteField as the two conversions
 * a subclass replaces. DataChange fills the box, choosing plain or display text by focused_, which
 * DoEnter and DoExit maintain. The date box overrides both conversions and shares its helpers as
 * free functions.
 */
#include "DBEdit.h"
#include "rtl/Conversions.h"
#include "rtl/FormatSettings.h"
#include "rtl/Formatting.h"
#include "rtl/StrUtils.h"

TCustomDBEdit::TCustomDBEdit(TComponent* owner) : TCustomEdit(owner) {
    link_.Bind(
        this, [this] { DataChange(); }, [this](TField* f) { WriteField(f, Text()); });
}

TCustomDBEdit::~TCustomDBEdit() {
    link_.Detach();
}

void TCustomDBEdit::SetDataField(std::string name) {
    link_.FieldName = std::move(name);
    DataChange();
}

std::string TCustomDBEdit::FieldText(TField* f, bool editing) const {
    return editing ? f->AsString() : f->DisplayText();
}

void TCustomDBEdit::WriteField(TField* f, const std::string& text) {
    f->SetAsString(text);
}

void TCustomDBEdit::DataChange() {
    TField* f = link_.Field();
    const std::string text = f ? FieldText(f, focused_ && link_.CanModify()) : std::string();
    link_.Show([&] { SetText(text); });
}

bool TCustomDBEdit::EditCanModify() {
    return link_.CanModify() && link_.Edit();
}

void TCustomDBEdit::Change() {
    link_.ControlChanged();
    TCustomEdit::Change();
}

void TCustomDBEdit::DoEnter() {
    focused_ = true;
    // Text typed but not yet written would be lost by a reload, so the box is refilled only when
    // nothing is pending.
    if (!link_.Modified()) DataChange();
    TCustomEdit::DoEnter();
}

void TCustomDBEdit::DoExit() {
    try {
        link_.UpdateRecord();
    } catch (...) {
        SelectAll();
        throw;
    }
    // Cleared before DataChange, which would otherwise load the plain editing text again instead
    // of the display text.
    focused_ = false;
    if (!link_.Modified()) DataChange();
    TCustomEdit::DoExit();
}

void TCustomDBEdit::KeyPress(TKeyChar& key) {
    if (key == 27) {
        link_.Reset();
        SelectAll();
        key = 0;
        return;
    }
    // Control characters below 32, such as Backspace, skip the field's test and go to the base
    // class.
    if (key >= 32 && !FieldAcceptsChar(link_.Field(), key)) {
        key = 0;
        return;
    }
    TCustomEdit::KeyPress(key);
}

TDateTime TDBDateEdit::Date() const {
    TDateTime d;
    return TryStrToDate(Trim(Text()), d) ? d : TDateTime();
}

void TDBDateEdit::SetDate(TDateTime d) {
    SetText(FormatDateTime(FormatSettings.ShortDateFormat, d));
}

std::string DateFieldText(const TField* f) {
    return f->IsNull() ? std::string() : FormatDateTime(FormatSettings.ShortDateFormat, f->AsDateTime());
}

void StoreDateText(TField* f, const std::string& text) {
    const std::string t = Trim(text);
    // Text of blanks alone counts as empty and clears the field.
    if (t.empty())
        f->Clear();
    else
        f->SetAsDateTime(StrToDate(t));
}

std::string TDBDateEdit::FieldText(TField* f, bool) const {
    return DateFieldText(f);
}
void TDBDateEdit::WriteField(TField* f, const std::string& text) {
    StoreDateText(f, text);
}
