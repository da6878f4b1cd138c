#include "FieldFactory.h"
#include "db/oracle/OracleDateText.h"
#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "rtl/StrUtils.h"
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
struct Precision {
    int precision = -1, scale = 0;
};

Precision ReadPrecision(const std::string& t) {
    Precision p;
    const auto open = t.find('(');
    if (open == std::string::npos) return p;
    p.precision = std::atoi(t.c_str() + open + 1);
    const auto comma = t.find(',', open);
    if (comma != std::string::npos) p.scale = std::atoi(t.c_str() + comma + 1);
    return p;
}

bool InInt64Range(double d) {
    return d >= -0x1p63 && d < 0x1p63; // false for NaN
}

bool Has(const std::string& t, const char* word) {
    return t.find(word) != std::string::npos;
}
} // namespace

std::unique_ptr<TField> CreateFieldForColumn(const std::string& declType,
                                             const std::vector<Variant>& sample) {
    const std::string t = UpperCase(declType);
    std::unique_ptr<TField> f;
    if (Has(t, "CLOB") || (Has(t, "LONG") && !Has(t, "RAW"))) {
        f = std::make_unique<TMemoField>();
    } else if (Has(t, "BLOB") || Has(t, "RAW") || Has(t, "BYTEA")) {
        f = std::make_unique<TBlobField>();
    } else if (Has(t, "CHAR") || Has(t, "TEXT") || Has(t, "STRING")) {
        f = std::make_unique<TStringField>();
        f->Size = std::max(ReadPrecision(t).precision, 0);
    } else if (Has(t, "DATE") || Has(t, "TIME")) {
        f = std::make_unique<TDateTimeField>();
    } else if (Has(t, "SMALLINT")) {
        f = std::make_unique<TSmallintField>();
    } else if (Has(t, "INT")) {
        f = std::make_unique<TIntegerField>();
    } else if (Has(t, "NUMBER") || Has(t, "NUMERIC") || Has(t, "DECIMAL")) {
        const Precision p = ReadPrecision(t);
        if (p.precision > 0 && p.scale == 0 && p.precision <= 4)
            f = std::make_unique<TSmallintField>();
        else if (p.precision > 0 && p.scale == 0 && p.precision <= 9)
            f = std::make_unique<TIntegerField>();
        else if (p.scale > 0 && !Has(t, "NUMBER"))
            f = std::make_unique<TBCDField>();
        else
            f = std::make_unique<TFloatField>();
    } else if (Has(t, "REAL") || Has(t, "FLOA") || Has(t, "DOUB")) {
        f = std::make_unique<TFloatField>();
    } else if (!t.empty()) {
        f = std::make_unique<TStringField>();
    }
    if (f) return f;
    // An expression: look at what it holds.
    bool anyText = false, allDates = true, anyNumber = false, anyBlob = false;
    for (const Variant& v : sample) {
        if (v.IsNull()) continue;
        if (v.IsNumeric())
            anyNumber = true;
        else if (v.Type() == VarType::String) {
            anyText = true;
            TDateTime d;
            if (!oracle::TextToDateTime(v.AsString(), d)) allDates = false;
        } else
            anyBlob = true;
    }
    if (anyBlob) return std::make_unique<TBlobField>();
    if (anyText && allDates && !anyNumber) return std::make_unique<TDateTimeField>();
    if (anyNumber && !anyText) return std::make_unique<TFloatField>();
    return std::make_unique<TStringField>();
}

Variant ConvertToFieldType(TFieldType type, Variant raw) {
    if (raw.IsNull()) return raw;
    switch (type) {
    case ftDateTime:
    case ftDate:
    case ftTime:
        if (raw.Type() == VarType::String) {
            TDateTime d;
            if (oracle::TextToDateTime(raw.AsString(), d)) return Variant(d);
        }
        return raw.IsNumeric() ? Variant(TDateTime(raw.AsFloat())) : raw;
    case ftSmallint:
    case ftInteger:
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
    if (value >= INT32_MIN && value <= INT32_MAX) return Variant(static_cast<int>(value));
    return Variant(value);
}

int64_t CheckedInt64(const Variant& value) {
    int64_t exact = 0;
    const bool integral = value.Type() == VarType::Integer || value.Type() == VarType::Int64 ||
                          (value.Type() == VarType::String && TryStrToInt64(value.AsString(), exact));
    if (!integral && !InInt64Range(value.AsFloat()))
        throw EVariantError("'" + VarToStr(value) + "' is beyond the range of a 64-bit integer");
    return value.AsInt64();
}
