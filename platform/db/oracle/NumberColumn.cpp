/*
 * Reads the limits of a column out of its declared type. Both functions upper-case the text, split
 * it at the first parenthesis, check the base name and parse what is inside; a type they do not
 * recognise gives nullopt, not an error.
 */
#include "NumberColumn.h"

#include "rtl/Conversions.h"
#include "rtl/StrUtils.h"

namespace oracle {

namespace {
constexpr int MaxPrecision = 38; // Oracle's
}

std::optional<NumberColumn> DeclaredPrecision(std::string_view name, std::string_view declaredType) {
    const std::string type = UpperCase(Trim(std::string(declaredType)));
    const size_t open = type.find('(');
    // An empty type has no parenthesis, so the first test keeps back() from being called on an
    // empty string.
    if (open == std::string::npos || type.back() != ')') return std::nullopt;
    const std::string base = Trim(type.substr(0, open));
    if (base != "NUMBER" && base != "NUMERIC" && base != "DECIMAL" && base != "DEC") return std::nullopt;
    // For NUMBER(10,2), open is 6 and the size 12, so 4 characters are taken: "10,2".
    const std::string inside = type.substr(open + 1, type.size() - open - 2);
    const size_t comma = inside.find(',');
    int precision = 0, scale = 0;
    // Without a comma substr takes the whole text and the scale stays 0.
    if (!TryStrToInt(Trim(inside.substr(0, comma)), precision)) return std::nullopt;
    if (comma != std::string::npos && !TryStrToInt(Trim(inside.substr(comma + 1)), scale))
        return std::nullopt;
    // The scale may exceed the precision, as Oracle allows: NUMBER(2,5) is accepted.
    if (precision < 1 || precision > MaxPrecision || scale < 0 || scale > 127) return std::nullopt;
    return NumberColumn{std::string(name), precision, scale};
}

std::optional<TextColumn> DeclaredLength(std::string_view name, std::string_view declaredType) {
    const std::string type = UpperCase(Trim(std::string(declaredType)));
    const size_t open = type.find('(');
    if (open == std::string::npos || type.back() != ')') return std::nullopt;
    const std::string base = Trim(type.substr(0, open));
    const bool fixed = base == "CHAR" || base == "NCHAR";
    if (!fixed && base != "VARCHAR2" && base != "NVARCHAR2" && base != "VARCHAR") return std::nullopt;
    std::string inside = Trim(type.substr(open + 1, type.size() - open - 2));
    // Both suffixes are five characters long, and the size test makes sure something is left
    // before them: "20 CHAR" becomes "20".
    for (const char* semantics : {" CHAR", " BYTE"})
        if (inside.size() > 5 && inside.compare(inside.size() - 5, 5, semantics) == 0)
            inside = Trim(inside.substr(0, inside.size() - 5));
    int length = 0;
    if (!TryStrToInt(inside, length) || length < 1) return std::nullopt;
    return TextColumn{std::string(name), length, fixed};
}

} // namespace oracle
