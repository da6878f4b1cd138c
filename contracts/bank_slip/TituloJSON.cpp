/*
 * Turns the data set's current row into one JSON object by walking ListaCamposTitulo, whose
 * entries name the column to read, the field to write and the kind of value. Money, and numbers
 * that are not floating, travel as decimal text: DecimalText fetches it, ParseDecimal splits it
 * into digits, Round works on those digits for money, and Number makes the JSON value last. Dates
 * go through IsoDate. The list must be built before the call.
 */
#include "TituloJSON.h"
#include "UDeDadosParaJSON.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace {
// The value's exact decimal text: a text column as it is, an integer, or the shortest text that
// gives a floating value back (what was stored, 1.005 and not 1.00499999999999989...).
std::string DecimalText(const TField& field) {
    const Variant v = field.Value();
    switch (v.Type()) {
    case VarType::Integer:
    case VarType::Int64:
        return std::to_string(v.AsInt64());
    case VarType::Double: {
        char buf[400];
        // Fixed notation keeps out exponents, which ParseDecimal would refuse, but it can run past
        // 300 characters for very large or very small values, hence the buffer's size. to_chars
        // adds no terminator, so r.ptr gives the end.
        const auto r = std::to_chars(buf, buf + sizeof buf, v.AsFloat(), std::chars_format::fixed);
        return std::string(buf, r.ptr);
    }
    default:
        return field.AsString();
    }
}

struct TDecimal {
    bool negative = false;
    std::string integer, fraction; // digits
};

// Accepts one optional sign, then digits with at most one point: "12." and ".5" pass, while "1,5",
// "1e3", " 7" and an empty text raise EConvertError. Text left over after the digits counts as a
// failure, so a value is not cut short silently.
TDecimal ParseDecimal(const std::string& text, const std::string& name) {
    TDecimal d;
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) d.negative = text[i++] == '-';
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        d.integer += text[i];
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
            d.fraction += text[i];
    if (i != text.size() || (d.integer.empty() && d.fraction.empty()))
        throw EConvertError(name + ": '" + text + "' is not a number");
    return d;
}

// Rounded to `places` decimals, half away from zero, in decimal digits.
void Round(TDecimal& d, size_t places) {
    if (d.fraction.size() <= places) {
        d.fraction.resize(places, '0');
        return;
    }
    const bool up = d.fraction[places] >= '5';
    std::string digits = d.integer + d.fraction.substr(0, places);
    // The carry runs leftwards from the last kept digit. 9.995 at two places gives the digits
    // "999": each 9 turns to 0, a 1 goes in front, and "1000" is split into "10" and "00". The
    // split counts from the end because the carry can lengthen the integer part.
    for (size_t k = digits.size(); up && k-- > 0;) {
        if (digits[k] != '9') {
            ++digits[k];
            break;
        }
        digits[k] = '0';
        if (k == 0) digits.insert(digits.begin(), '1');
    }
    d.integer = digits.substr(0, digits.size() - places);
    d.fraction = digits.substr(digits.size() - places);
    if (digits.find_first_not_of('0') == std::string::npos) d.negative = false; // no "-0.00"
}

// A JSON number keeps 15 significant digits exactly: the double nearest the text prints back as it.
nlohmann::ordered_json Number(const TDecimal& d, const std::string& name) {
    std::string digits = d.integer + d.fraction;
    // Leading zeros do not count towards the 15 digits, trailing ones do: "0.10" counts as two.
    // For an all-zero value the search returns npos, which min turns into the length, and the
    // count is zero.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() > 15) throw EConvertError(name + ": more digits than a JSON number keeps exactly");
    const std::string text = (d.negative ? "-" : "") + (d.integer.empty() ? "0" : d.integer) +
                             (d.fraction.empty() ? "" : "." + d.fraction);
    // The result is a double even for a whole amount, so a money value of 7 is dumped as 7.0.
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string IsoDate(TDateTime value, bool withTime) {
    const DateParts p = DecodeDateTime(value);
    char buf[32];
    if (withTime)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", p.Year, p.Month, p.Day, p.Hour,
                      p.Minute, p.Second);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", p.Year, p.Month, p.Day);
    return buf;
}
} // namespace

nlohmann::ordered_json TituloParaJSON(const TDataSet& dataSet) {
    if (!ListaCamposTitulo) throw EInvalidOperation("the bank-slip mapping is not loaded");
    // An ordered object keeps insertion order, so the fields follow the mapping's lines and not
    // the order of the query's columns.
    nlohmann::ordered_json titulo = nlohmann::ordered_json::object();
    for (int i = 0; i < ListaCamposTitulo->Count(); ++i) {
        const auto* m = static_cast<const TDeDadosParaJSON*>(ListaCamposTitulo->Objects(i));
        if (m->NomeColunaDataSet().empty()) continue;
        const TField* field = dataSet.FindField(m->NomeColunaDataSet());
        if (!field || field->IsNull()) continue;
        const std::string& name = m->NomeColunaAPI();
        switch (m->TipoDoCampoJSON()) {
        case tpMoney: {
            TDecimal d = ParseDecimal(DecimalText(*field), name);
            Round(d, 2);
            titulo[name] = Number(d, name);
            break;
        }
        case tpNumeric:
            // A floating column's value is the number itself; a text one is read as written.
            if (field->Value().Type() == VarType::Double)
                titulo[name] = field->AsFloat();
            else
                titulo[name] = Number(ParseDecimal(DecimalText(*field), name), name);
            break;
        case tpInteger:
            titulo[name] = field->AsInteger();
            break;
        case tpBoolean:
            titulo[name] = field->AsInteger() != 0;
            break;
        case tpDate:
            titulo[name] = IsoDate(field->AsDateTime(), false);
            break;
        case tpDateTime:
            titulo[name] = IsoDate(field->AsDateTime(), true);
            break;
        default:
            // A date column fed to a text line: ISO 8601 too, the time only when it has one.
            if (field->DataType() == ftDate || field->DataType() == ftDateTime) {
                const TDateTime d = field->AsDateTime();
                // The whole part of the value is the day and the remainder the time, so a
                // date-time at exactly midnight comes out as the date alone.
                titulo[name] = IsoDate(d, d.Value != static_cast<double>(static_cast<int64_t>(d.Value)));
            } else {
                titulo[name] = field->AsString();
            }
            break;
        }
    }
    return titulo;
}
