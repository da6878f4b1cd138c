/*
 * Finds a field type either from the words in a column's declaration or from the values an
 * expression yields, then converts raw values to that type. ValueTyper only gathers flags as
 * values arrive, so Type can be asked at any moment and may answer differently after more rows.
 */
#include "SqliteColumnTypes.h"
#include "db/FieldFactory.h"
#include "db/oracle/OracleDateText.h"
#include "rtl/StrUtils.h"
#include <algorithm>
#include <cstdlib>
#include <string>

namespace {
// A precision of -1 means that the declaration has no parentheses.
struct Precision {
    int precision = -1, scale = 0;
};

// Each number ends at the first character that is not a digit: NUMBER(15,2) gives 15 and 2,
// VARCHAR2(60 CHAR) gives 60 and scale 0.
Precision ReadPrecision(const std::string& t) {
    Precision p;
    const auto open = t.find('(');
    if (open == std::string::npos) return p;
    p.precision = std::atoi(t.c_str() + open + 1);
    const auto comma = t.find(',', open);
    if (comma != std::string::npos) p.scale = std::atoi(t.c_str() + comma + 1);
    return p;
}

bool Has(const std::string& t, const char* word) {
    return t.find(word) != std::string::npos;
}
} // namespace

DbColumnType DeclaredColumnType(std::string_view declType) {
    const std::string t = UpperCase(declType);
    // Words are sought anywhere in the declaration, so the order of the tests matters: LONG RAW
    // must get past this line to become a blob, and SMALLINT must be tested before INT.
    if (Has(t, "CLOB") || (Has(t, "LONG") && !Has(t, "RAW"))) return {ftMemo};
    if (Has(t, "BLOB") || Has(t, "RAW") || Has(t, "BYTEA")) return {ftBlob};
    if (Has(t, "CHAR") || Has(t, "TEXT") || Has(t, "STRING"))
        return {ftString, std::max(ReadPrecision(t).precision, 0)};
    if (Has(t, "DATE") || Has(t, "TIME")) return {ftDateTime};
    if (Has(t, "SMALLINT")) return {ftSmallint};
    if (Has(t, "INT")) return {ftInteger};
    if (Has(t, "NUMBER") || Has(t, "NUMERIC") || Has(t, "DECIMAL")) {
        const Precision p = ReadPrecision(t);
        // The limits keep the largest value within the field: 9999 fits 16 bits, 999999999 fits
        // 32.
        if (p.precision > 0 && p.scale == 0 && p.precision <= 4) return {ftSmallint};
        if (p.precision > 0 && p.scale == 0 && p.precision <= 9) return {ftInteger};
        if (p.precision > 0 && p.scale == 0 && p.precision <= 18) return {ftLargeint}; // within 64 bits
        if (p.scale > 0 && !Has(t, "NUMBER")) return {ftBCD};
        return {ftFloat};
    }
    if (Has(t, "REAL") || Has(t, "FLOA") || Has(t, "DOUB")) return {ftFloat};
    if (!t.empty()) return {ftString};
    return {ftUnknown};
}

void ValueTyper::Add(const Variant& v) {
    if (v.IsNull()) return;
    if (v.IsNumeric())
        AddNumber();
    else if (v.Type() == VarType::String)
        AddText(v.AsString());
    else
        anyBlob_ = true;
}

void ValueTyper::AddText(std::string_view text) {
    anyText_ = true;
    TDateTime d;
    // One text that is no date settles the matter, and later texts are not parsed.
    if (allDates_ && !oracle::TextToDateTime(text, d)) allDates_ = false;
}

DbColumnType ValueTyper::Type() const {
    // A blob outweighs the rest; numbers mixed with texts, or no values but NULL, give a string.
    if (anyBlob_) return {ftBlob};
    if (anyText_ && allDates_ && !anyNumber_) return {ftDateTime};
    if (anyNumber_ && !anyText_) return {ftFloat};
    return {ftString};
}

Variant SqliteValueAs(TFieldType type, Variant raw) {
    if ((type == ftDateTime || type == ftDate || type == ftTime) && raw.Type() == VarType::String) {
        TDateTime d;
        if (oracle::TextToDateTime(raw.AsString(), d)) return Variant(d);
        // A text that does not read as a date is handed on unchanged rather than refused.
        return raw;
    }
    return ConvertToFieldType(type, std::move(raw));
}
