#include "Field.h"
#include "DataSet.h"
#include "FieldFactory.h"
#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "rtl/Formatting.h"
#include <cstdint>

TField::TField(TComponent* owner, TFieldType type) : TComponent(owner), dataType_(type) {}

const Variant& TField::ValueRef() const {
    if (!dataSet_) return ::Null;
    return dataSet_->GetFieldValue(index_);
}

bool TField::IsNull() const {
    const Variant& v = ValueRef();
    return v.IsNull() || v.IsEmpty();
}

namespace {
bool NoValue(const Variant& v) {
    return v.IsNull() || v.IsEmpty();
}
} // namespace

// Each reader looks the value up once: fields are read for every cell of every row.
std::string TField::AsString() const {
    const Variant& v = ValueRef();
    return NoValue(v) ? std::string() : v.AsString();
}

double TField::AsFloat() const {
    const Variant& v = ValueRef();
    if (NoValue(v)) return 0;
    try {
        return v.AsFloat();
    } catch (const EVariantError&) {
        RaiseConvert("Float");
    }
}

int TField::AsInteger() const {
    const Variant& v = ValueRef();
    if (NoValue(v)) return 0;
    if (v.Type() == VarType::Integer) return v.AsInteger(); // the usual case, always in range
    int64_t value = 0;
    try {
        value = CheckedInt64(v);
    } catch (const EVariantError&) {
        RaiseConvert("Integer");
    }
    if (value < INT32_MIN || value > INT32_MAX) RaiseConvert("Integer"); // never another number
    return static_cast<int>(value);
}

int64_t TField::AsLargeInt() const {
    const Variant& v = ValueRef();
    if (NoValue(v)) return 0;
    try {
        return CheckedInt64(v);
    } catch (const EVariantError&) {
        RaiseConvert("LargeInt");
    }
}

bool TField::AsBoolean() const {
    if (IsNull()) return false;
    try {
        return ValueRef().AsBoolean();
    } catch (const EVariantError&) {
        RaiseConvert("Boolean");
    }
}

TDateTime TField::AsDateTime() const {
    const Variant& v = ValueRef();
    if (NoValue(v)) return TDateTime();
    try {
        return v.AsDateTime();
    } catch (const EVariantError&) {
        RaiseConvert("DateTime");
    }
}

std::string TField::DisplayText() const {
    return AsString();
}

Variant TField::OldValue() const {
    if (!dataSet_) return ::Null;
    return dataSet_->GetOldFieldValue(index_);
}

void TField::SetValue(const Variant& v) {
    if (!dataSet_) throw EDatabaseError("Field '" + FieldName + "' has no dataset");
    dataSet_->SetFieldValue(this, Convert(v));
}

void TField::SetAsString(const std::string& v) {
    SetValue(v.empty() ? ::Null : Variant(v));
}

void TField::FocusControl() {
    if (dataSet_) dataSet_->DataEvent(TDataEvent::deFocusControl, this);
}

Variant TField::Convert(const Variant& v) const {
    return v.IsEmpty() ? ::Null : v;
}

void TField::RaiseConvert(const std::string& what) const {
    throw EDatabaseError("'" + VarToStr(Value()) + "' is not a valid value for field '" + FieldName +
                         "' as " + what);
}

Variant TStringField::Convert(const Variant& v) const {
    if (v.IsNull() || v.IsEmpty()) return ::Null;
    std::string s = v.AsString();
    if (s.empty()) return ::Null; // an empty text is no value, as the server sees it
    return Variant(std::move(s));
}

std::string TNumericField::DisplayText() const {
    if (IsNull()) return {};
    if (DisplayFormat.empty()) return AsString();
    return FormatFloat(DisplayFormat, AsFloat());
}

void TNumericField::SetAsString(const std::string& v) {
    if (v.empty()) {
        SetValue(::Null);
        return;
    }
    if (DataType() == ftFloat || DataType() == ftBCD || DataType() == ftCurrency)
        SetValue(StrToFloat(v));
    else
        SetValue(StrToInt64(v));
}

namespace {
Variant ToNumber(const Variant& v, bool integral, const std::string& fieldName) {
    if (v.IsNull() || v.IsEmpty()) return ::Null;
    if (v.Type() == VarType::String) {
        const std::string& s = v.AsString();
        if (s.empty()) return ::Null;
        if (integral) {
            int64_t i;
            if (TryStrToInt64(s, i)) return Variant(i);
            throw EConvertError("'" + s + "' is not a valid integer value");
        }
        double d;
        if (TryStrToFloat(s, d)) return d;
        throw EConvertError("'" + s + "' is not a valid floating point value");
    }
    if (v.Type() == VarType::Date || v.Type() == VarType::Array)
        throw EDatabaseError("Invalid value for field '" + fieldName + "'");
    if (!integral) return Variant(v.AsFloat());
    try {
        return Variant(CheckedInt64(v));
    } catch (const EVariantError&) {
        throw EConvertError("'" + VarToStr(v) + "' is not a valid integer value");
    }
}
} // namespace

Variant TIntegerField::Convert(const Variant& v) const {
    Variant r = ToNumber(v, true, FieldName);
    return r.IsNull() ? r : IntegerVariant(r.AsInt64());
}

Variant TLargeintField::Convert(const Variant& v) const {
    return ToNumber(v, true, FieldName);
}

Variant TFloatField::Convert(const Variant& v) const {
    return ToNumber(v, false, FieldName);
}

std::string TDateTimeField::AsString() const {
    return IsNull() ? std::string() : DateTimeToStr(AsDateTime());
}

std::string TDateTimeField::DisplayText() const {
    if (IsNull()) return {};
    return DisplayFormat.empty() ? AsString() : FormatDateTime(DisplayFormat, AsDateTime());
}

void TDateTimeField::SetAsString(const std::string& v) {
    SetValue(v.empty() ? ::Null : Variant(StrToDateTime(v)));
}

Variant TDateTimeField::Convert(const Variant& v) const {
    if (v.IsNull() || v.IsEmpty()) return ::Null;
    if (v.Type() == VarType::String) {
        if (v.AsString().empty()) return ::Null;
        return Variant(StrToDateTime(v.AsString()));
    }
    return Variant(v.AsDateTime());
}

Variant TBlobField::Convert(const Variant& v) const {
    if (v.IsNull() || v.IsEmpty()) return ::Null;
    return Variant(v.AsString());
}
