/*
 * Picks the field class for a driver's column type and brings raw driver values into the form that
 * class stores. CreateFieldForColumn folds related column types into one class, and
 * ConvertToFieldType adjusts a value only where its variant type does not suit the field.
 * IntegerVariant and CheckedInt64 are the shared integer rules, also used by the fields when they
 * convert written values: the first picks the width, the second guards the range.
 */
#include "FieldFactory.h"
#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "rtl/StrUtils.h"
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
bool InInt64Range(double d) {
    // The upper bound is exclusive because 2^63 is exact as a double while the largest int64, 2^63
    // - 1, is not and would round up to it.
    return d >= -0x1p63 && d < 0x1p63; // false for NaN
}
} // namespace

// The caller owns the new field, which has no name and no dataset yet.
std::unique_ptr<TField> CreateFieldForColumn(const DbColumnType& column) {
    switch (column.type) {
    case ftMemo:
    case ftFmtMemo:
        return std::make_unique<TMemoField>();
    case ftBlob:
    case ftGraphic:
    case ftBytes:
    case ftVarBytes:
    case ftTypedBinary:
        // One class serves several binary types, so the column's own type is passed on; the date
        // and integer cases below take their class's default type instead.
        return std::make_unique<TBlobField>(nullptr, column.type);
    case ftDate:
    case ftTime:
    case ftDateTime:
        return std::make_unique<TDateTimeField>();
    case ftSmallint:
        return std::make_unique<TSmallintField>();
    case ftInteger:
    case ftWord:
    case ftAutoInc:
        return std::make_unique<TIntegerField>();
    case ftLargeint:
        return std::make_unique<TLargeintField>();
    case ftBCD:
        return std::make_unique<TBCDField>();
    case ftFloat:
    case ftCurrency:
        return std::make_unique<TFloatField>();
    default: { // texts, and what no field class here keeps better
        auto f = std::make_unique<TStringField>();
        f->Size = column.size;
        return f;
    }
    }
}

Variant ConvertToFieldType(TFieldType type, Variant raw) {
    if (raw.IsNull()) return raw;
    switch (type) {
    case ftDateTime:
    case ftDate:
    case ftTime:
        return raw.IsNumeric() ? Variant(TDateTime(raw.AsFloat())) : raw;
    case ftSmallint:
    case ftInteger:
        // A double such as 1e300 has no 64-bit form, so it is kept as a double instead of being
        // converted.
        if (raw.Type() == VarType::Double && !InInt64Range(raw.AsFloat())) return raw; // shown as it is
        if (raw.IsNumeric()) return IntegerVariant(raw.AsInt64());
        return raw;
    case ftFloat:
    case ftBCD:
    case ftCurrency:
        if (raw.Type() == VarType::Integer || raw.Type() == VarType::Int64) return Variant(raw.AsFloat());
        return raw;
    case ftString:
        if (raw.IsNumeric()) {
            // A number stored in a text column: its plain text, as the server would give it.
            if (raw.Type() == VarType::Double) {
                char buf[64];
                // 15 significant digits hide binary rounding: 0.1 + 0.2 gives "0.3", and 3.0 gives
                // "3".
                std::snprintf(buf, sizeof buf, "%.15g", raw.AsFloat());
                return Variant(std::string(buf));
            }
            return Variant(std::to_string(raw.AsInt64()));
        }
        return raw;
    default:
        return raw;
    }
}

Variant IntegerVariant(int64_t value) {
    // 2147483647 is stored in 32 bits, 2147483648 in 64.
    if (value >= INT32_MIN && value <= INT32_MAX) return Variant(static_cast<int>(value));
    return Variant(value);
}

int64_t CheckedInt64(const Variant& value) {
    int64_t exact = 0;
    const bool integral = value.Type() == VarType::Integer || value.Type() == VarType::Int64 ||
                          (value.Type() == VarType::String && TryStrToInt64(value.AsString(), exact));
    // Integers and integer texts skip the double test, which would round them:
    // "9223372036854775807" would become 2^63 and be refused although it fits.
    if (!integral && !InInt64Range(value.AsFloat()))
        throw EVariantError("'" + VarToStr(value) + "' is beyond the range of a 64-bit integer");
    return value.AsInt64();
}
