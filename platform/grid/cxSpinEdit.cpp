/*
 * Derives the number from the box's text on demand, with no separate copy kept. Typing reaches
 * Change, which bounds the number and hands it to Store, while Spin goes through SetValue, which
 * also sets the text. Store mutes the link's OnDataChange during the write, so half-typed text is
 * not replaced, and DoExit finally rewrites the text in its bounded form.
 */
#include "cxSpinEdit.h"
#include "rtl/Conversions.h"
#include "rtl/Formatting.h"
#include "rtl/StrUtils.h"
#include "vcl/UserInput.h"
#include <algorithm>
#include <cmath>

double TcxSpinEditProperties::Bound(double v) const {
    // Rounding comes before the limits, with halves away from zero: 2.5 becomes 3, and a range of
    // 0..2 then makes it 2.
    if (ValueType == vtInt) v = std::round(v);
    if (MinValue == 0 && MaxValue == 0) return v;
    // std::clamp is undefined when the upper limit is below the lower, so MinValue 5 with MaxValue
    // 0 collapses to 5.
    return std::clamp(v, MinValue, std::max(MinValue, MaxValue));
}

TcxCustomSpinEdit::TcxCustomSpinEdit(TComponent* owner) : TCustomDBEdit(owner) {}

std::string TcxCustomSpinEdit::Format(double v) const {
    return properties_.ValueType == vtInt ? IntToStr(std::llround(v)) : FloatToStr(v);
}

double TcxCustomSpinEdit::Value() const {
    return StrToFloatDef(Trim(Text()), 0);
}

Variant TcxCustomSpinEdit::EditValue() const {
    double v;
    // Text that is not a number gives Null here, whereas Value() gives 0.
    return TryStrToFloat(Trim(Text()), v) ? Variant(v) : Variant::Null();
}

bool TcxCustomSpinEdit::EditCanModify() {
    if (!Field()) return true; // a standalone box
    return TCustomDBEdit::EditCanModify();
}

void TcxCustomSpinEdit::Store(const Variant& v) {
    TField* f = Field();
    if (!f || storing_) return;
    // The box keeps what is typed while its value goes to the field; it is bounded on exit.
    storing_ = true;
    auto dataChange = std::move(link_.OnDataChange);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    link_.OnDataChange = nullptr;
    struct Reset {
        bool& flag;
        TControlDataLink& link;
        std::function<void()>& saved;
        // Runs even if writing the field throws; otherwise the box would stop following the field
        // and later Store calls would return at once.
        ~Reset() {
            flag = false;
            link.OnDataChange = std::move(saved);
        }
    } reset{storing_, link_, dataChange};
    if (v.IsNull())
        f->Clear();
    else
        f->SetValue(properties_.ValueType == vtInt ? Variant(static_cast<int>(std::llround(v.AsFloat())))
                                                   : v);
    link_.Modified(false);
}

void TcxCustomSpinEdit::SetValue(double v) {
    v = properties_.Bound(v);
    if (Field() && !EditCanModify()) return;
    SetText(Format(v));
    Store(v);
}

bool TcxCustomSpinEdit::Spin(int direction) {
    if (IsReadOnly() || !EditCanModify()) return false;
    // SetValue applies the limits: 98 plus an Increment of 5 in 0..100 gives 100. At a limit the
    // value stays put, yet the result is still true.
    SetValue(Value() + direction * properties_.Increment);
    return true;
}

void TcxCustomSpinEdit::KeyDown(WORD& key, TShiftState shift) {
    if (key == VK_UP || key == VK_DOWN) {
        Spin(key == VK_UP ? 1 : -1);
        // The key is consumed even when Spin refuses the step.
        key = 0;
        return;
    }
    TCustomDBEdit::KeyDown(key, shift);
}

void TcxCustomSpinEdit::Change() {
    const bool fromField = link_.Showing;
    TCustomDBEdit::Change();
    // Text shown from the field must not be written back to it, and it does not fire OnChange
    // here.
    if (fromField) return;
    // Every typed number reaches the field at once, bounded.
    double v;
    // Empty text stores Null. Text that is not yet a number, such as "-", leaves the field as it
    // is, but OnChange still fires.
    if (Trim(Text()).empty())
        Store(Variant::Null());
    else if (TryStrToFloat(Trim(Text()), v))
        Store(properties_.Bound(v));
    if (properties_.OnChange) properties_.OnChange(this);
}

void TcxCustomSpinEdit::DoExit() {
    double v;
    // In a range of 1..10, typing 15 stores 10 in the field while the box still reads 15; leaving
    // the box turns it into 10.
    if (TryStrToFloat(Trim(Text()), v) && Format(properties_.Bound(v)) != Trim(Text())) {
        link_.Show([&] { SetText(Format(properties_.Bound(v))); });
    }
    TCustomDBEdit::DoExit();
}

std::string TcxCustomSpinEdit::FieldText(TField* f, bool) const {
    return f->IsNull() ? std::string() : Format(f->AsFloat());
}

void TcxCustomSpinEdit::WriteField(TField* f, const std::string& text) {
    double v;
    // Blank text clears the field; text that is not a number leaves it unchanged.
    if (Trim(text).empty())
        f->Clear();
    else if (TryStrToFloat(Trim(text), v))
        f->SetValue(properties_.Bound(v));
}

void UserSpin(TcxCustomSpinEdit* edit, int direction) {
    TUserInput::RequireReachable(edit);
    TUserInput::Run(edit, [=] {
        // Spin's result is dropped, so clicking a read-only box changes nothing and raises no
        // error here.
        if (TUserInput::FocusForClick(edit)) edit->Spin(direction);
    });
}
