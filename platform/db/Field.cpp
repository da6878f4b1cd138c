/*
 * Turns the current record's cell into the type a caller asks for, and written values into a
 * field's storage form. The typed readers go through CurrentValue, which takes the cell from the
 * dataset once and answers straight from the column store where the kinds match, falling back to a
 * Variant conversion otherwise. Writes run from SetAsString or SetValue through the virtual
 * Convert to the dataset, so a value that fails to convert never reaches it. Fields keep no values
 * themselves: a missing value or dataset reads as Null, zero, false or empty text, while writing
 * without a dataset raises.
 */
#include "Field.h"
#include "DataSet.h"
#include "FieldFactory.h"
#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "rtl/Formatting.h"
#include <cstdint>
#include <optional>

TField::TField(TComponent* owner, TFieldType type) : TComponent(owner), dataType_(type) {}

namespace {
// Null and Empty are separate Variant states, but both mean "no value" here, in line with the
// Convert methods, which store either one as Null.
bool NoValue(const Variant& v) {
    return v.IsNull() || v.IsEmpty();
}

// The current value of a field, read once: a Variant, or a typed cell of the dataset's column
// store read without making one. Fields are read for every cell of every row.
class CurrentValue {
  public:
    // Without a dataset the cell points at the global Null, so Typed() is false and the store is
    // never touched. The :: is needed because plain Null names the member function inside this
    // class.
    CurrentValue(const TDataSet* ds, int index) : index_(index) {
        if (ds)
            cell_ = ds->CellOf(index);
        else
            cell_.variant = &::Null;
    }
    bool Typed() const { return !cell_.variant; }
    bool Null() const { return Typed() ? cell_.store->IsNull(cell_.row, index_) : NoValue(*cell_.variant); }
    // Of a typed cell that is not NULL.
    ColumnStore::Kind Kind() const { return cell_.store->KindAt(index_); }
    int64_t Integer() const { return cell_.store->Integer(cell_.row, index_); }
    double Float() const { return cell_.store->Float(cell_.row, index_); }
    std::string_view Text() const { return cell_.store->Text(cell_.row, index_); }
    // The value as a Variant (made for a typed cell).
    const Variant& Get() {
        // The reference is good only while this object and the dataset's cell last; another call
        // for a typed cell rebuilds made_ and ends the earlier reference.
        if (!Typed()) return *cell_.variant;
        made_.emplace(cell_.store->Value(cell_.row, index_));
        return *made_;
    }

  private:
    TDataSet::FieldCell cell_;
    int index_;
    std::optional<Variant> made_; // made only when asked for
};
} // namespace

Variant TField::Value() const {
    if (!dataSet_) return ::Null;
    return dataSet_->GetFieldValue(index_);
}

bool TField::IsNull() const {
    return CurrentValue(dataSet_, index_).Null();
}

std::string TField::AsString() const {
    CurrentValue c(dataSet_, index_);
    if (c.Null()) return std::string();
    if (c.Typed() && c.Kind() == ColumnStore::Kind::Text) return std::string(c.Text());
    return c.Get().AsString();
}

double TField::AsFloat() const {
    CurrentValue c(dataSet_, index_);
    if (c.Null()) return 0;
    // Only numeric cells have a short path; text and date cells take the Variant's conversion,
    // whose error is reported with the field's name.
    if (c.Typed() && c.Kind() == ColumnStore::Kind::Float) return c.Float();
    if (c.Typed() && c.Kind() == ColumnStore::Kind::Integer) return static_cast<double>(c.Integer());
    try {
        return c.Get().AsFloat();
    } catch (const EVariantError&) {
        RaiseConvert("Float");
    }
}

int TField::AsInteger() const {
    CurrentValue c(dataSet_, index_);
    if (c.Null()) return 0;
    if (c.Typed() && c.Kind() == ColumnStore::Kind::Integer) {
        const int64_t value = c.Integer();
        // 3000000000 from a 64-bit column is above 2147483647, so it raises instead of being cut
        // to 32 bits.
        if (value < INT32_MIN || value > INT32_MAX) RaiseConvert("Integer");
        return static_cast<int>(value);
    }
    const Variant& v = c.Get();
    if (v.Type() == VarType::Integer) return v.AsInteger(); // always in range
    int64_t value = 0;
    try {
        // Two range checks are needed: CheckedInt64 refuses a double such as 1e30 before it is
        // converted, while 3e9 passes it and is caught by the 32-bit test below.
        value = CheckedInt64(v);
    } catch (const EVariantError&) {
        RaiseConvert("Integer");
    }
    if (value < INT32_MIN || value > INT32_MAX) RaiseConvert("Integer"); // never another number
    return static_cast<int>(value);
}

int64_t TField::AsLargeInt() const {
    CurrentValue c(dataSet_, index_);
    if (c.Null()) return 0;
    if (c.Typed() && c.Kind() == ColumnStore::Kind::Integer) return c.Integer();
    try {
        return CheckedInt64(c.Get());
    } catch (const EVariantError&) {
        RaiseConvert("LargeInt");
    }
}

bool TField::AsBoolean() const {
    CurrentValue c(dataSet_, index_);
    if (c.Null()) return false;
    try {
        return c.Get().AsBoolean();
    } catch (const EVariantError&) {
        RaiseConvert("Boolean");
    }
}

TDateTime TField::AsDateTime() const {
    CurrentValue c(dataSet_, index_);
    if (c.Null()) return TDateTime();
    // A Date cell keeps its day count as a double, hence Float().
    if (c.Typed() && c.Kind() == ColumnStore::Kind::Date) return TDateTime(c.Float());
    try {
        return c.Get().AsDateTime();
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
    // Empty text becomes Null before Convert sees it, so this clears even a blob field, whose
    // Convert would keep an empty text as a value.
    SetValue(v.empty() ? ::Null : Variant(v));
}

void TField::FocusControl() {
    if (dataSet_) dataSet_->DataEvent(TDataEvent::deFocusControl, this);
}

Variant TField::Convert(const Variant& v) const {
    return v.IsEmpty() ? ::Null : v;
}

// Reads the value again to quote it: the text abc in field QTY, asked for as an integer, gives
// "'abc' is not a valid value for field 'QTY' as Integer".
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

// The data type picks the parser. The parsed number still passes through Convert, so 5 typed into
// an integer field is parsed as 64 bits and stored as 32.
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
// Shared by the numeric fields: Null, Empty and empty text give Null, integral results are 64-bit
// and the others double. Text has to parse as the wanted kind, so "1.5" is refused when integral
// is set.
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
    // A date is refused rather than taken as its day count.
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
    // 7 becomes a 32-bit Variant and 5000000000 stays 64-bit; Null is passed on first, as it has
    // no integer to narrow.
    return r.IsNull() ? r : IntegerVariant(r.AsInt64());
}

Variant TLargeintField::Convert(const Variant& v) const {
    return ToNumber(v, true, FieldName);
}

Variant TFloatField::Convert(const Variant& v) const {
    return ToNumber(v, false, FieldName);
}

std::string TDateTimeField::AsString() const {
    // AsDateTime answers Null with a default TDateTime, which would be printed like a real date,
    // so IsNull is asked first.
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

// Unlike in TStringField, an empty text stays a value, so SetValue can store an empty blob
// distinct from Null.
Variant TBlobField::Convert(const Variant& v) const {
    if (v.IsNull() || v.IsEmpty()) return ::Null;
    return Variant(v.AsString());
}
