/*
 * Converts single values between typed storage and XML text in both directions, and names the xsd
 * type that goes with each. AppendScalar and ParseScalar work on untyped storage and rely on the
 * kind for its C++ type, while the Variant functions go by the value's own runtime type or by a
 * type name found beside the text. Both groups share the number and boolean helpers, so a double
 * or an integer has the same text whichever way it comes. Those helpers trim nothing, so white
 * space around a number or boolean makes it fail to parse.
 */
#include "ScalarText.h"
#include "XSTypes.h"
#include "rtl/Exceptions.h"
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

namespace {
template <class T> void AppendInt(std::string& out, T v) {
    // The longest 64-bit value, "-9223372036854775808", takes 20 characters, so to_chars cannot
    // run out of room and its error code is not checked. It writes no terminating zero, hence the
    // append up to r.ptr.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

template <class T> T ParseInt(std::string_view s) {
    T v{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use, so comparing the end pointer is what
    // rejects "12x". A number outside T sets the error code: "300" raises for uint8_t.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty())
        throw EConvertError("not a valid integer");
    return v;
}

void AppendDouble(std::string& out, double v) {
    // The special values come first because to_chars would spell them "nan" and "inf", not in the
    // XML way.
    if (std::isnan(v))
        out += "NaN";
    else if (std::isinf(v))
        out += v < 0 ? "-INF" : "INF";
    else {
        char buf[32];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double, so 0.1 gives "0.1".
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, r.ptr);
    }
}

double ParseDouble(std::string_view s) {
    // These spellings are matched with exact case and give the values that AppendDouble writes
    // back as the same text.
    if (s == "INF") return HUGE_VAL;
    if (s == "-INF") return -HUGE_VAL;
    if (s == "NaN") return std::nan("");
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty() || s == "inf" || s == "nan")
        throw EConvertError("not a valid number");
    return v;
}

bool ParseBool(std::string_view s) {
    // Both XML forms are read but only the words are written, so "1" comes back as "true".
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
    throw EConvertError("not a valid boolean");
}
} // namespace

void AppendScalar(std::string& out, TXSKind kind, const void* p) {
    // The casts are unchecked: the storage must have exactly the type that belongs to the kind.
    switch (kind) {
    case TXSKind::String:
        out += *static_cast<const std::string*>(p);
        break;
    case TXSKind::Int:
    // An enumeration is written here as its ordinal number, not by name.
    case TXSKind::Enum:
        AppendInt(out, *static_cast<const int32_t*>(p));
        break;
    case TXSKind::Long:
        AppendInt(out, *static_cast<const int64_t*>(p));
        break;
    case TXSKind::Short:
        AppendInt(out, *static_cast<const int16_t*>(p));
        break;
    case TXSKind::UnsignedByte:
        AppendInt(out, static_cast<unsigned>(*static_cast<const uint8_t*>(p)));
        break;
    case TXSKind::Double:
        AppendDouble(out, *static_cast<const double*>(p));
        break;
    case TXSKind::Boolean:
        out += *static_cast<const bool*>(p) ? "true" : "false";
        break;
    default:
        throw EInvalidOperation("not a scalar kind");
    }
}

void ParseScalar(std::string_view s, TXSKind kind, void* p) {
    // Each number or boolean is parsed before it is assigned, so a raise leaves the storage as it
    // was.
    switch (kind) {
    case TXSKind::String:
        static_cast<std::string*>(p)->assign(s);
        break;
    case TXSKind::Int:
        *static_cast<int32_t*>(p) = ParseInt<int32_t>(s);
        break;
    case TXSKind::Long:
        *static_cast<int64_t*>(p) = ParseInt<int64_t>(s);
        break;
    case TXSKind::Short:
        *static_cast<int16_t*>(p) = ParseInt<int16_t>(s);
        break;
    case TXSKind::UnsignedByte:
        *static_cast<uint8_t*>(p) = ParseInt<uint8_t>(s);
        break;
    case TXSKind::Double:
        *static_cast<double*>(p) = ParseDouble(s);
        break;
    case TXSKind::Boolean:
        *static_cast<bool*>(p) = ParseBool(s);
        break;
    // Enum ends up here too: unlike AppendScalar, this function does not take ordinals.
    default:
        throw EInvalidOperation("not a scalar kind");
    }
}

const char* XsdTypeName(TXSKind kind) {
    switch (kind) {
    case TXSKind::String:
        return "string";
    case TXSKind::Int:
        return "int";
    case TXSKind::Long:
        return "long";
    case TXSKind::Short:
        return "short";
    case TXSKind::UnsignedByte:
        return "unsignedByte";
    case TXSKind::Double:
        return "double";
    case TXSKind::Boolean:
        return "boolean";
    case TXSKind::Decimal:
        return "decimal";
    case TXSKind::DateTime:
        return "dateTime";
    case TXSKind::AnyType:
        return "anyType";
    case TXSKind::Base64:
        return "base64Binary";
    // Object, Enum, Array and SchemaRef have no built-in xsd name. The result is empty text, not
    // null, so it can be joined to a string directly.
    default:
        return "";
    }
}

// Every name returned here must be one that ParseVariant maps back to the same sort of value;
// "string" works through its fallback.
const char* VariantXsdType(const Variant& v) {
    switch (v.Type()) {
    case VarType::Integer:
        return "int";
    case VarType::Int64:
        return "long";
    case VarType::Double:
        return "double";
    case VarType::Boolean:
        return "boolean";
    case VarType::Date:
        return "dateTime";
    default:
        return "string";
    }
}

std::string VariantText(const Variant& v) {
    std::string out;
    switch (v.Type()) {
    case VarType::Integer:
        AppendInt(out, v.AsInteger());
        break;
    case VarType::Int64:
        AppendInt(out, v.AsInt64());
        break;
    case VarType::Double:
        AppendDouble(out, v.AsFloat());
        break;
    case VarType::Boolean:
        out = v.AsBoolean() ? "true" : "false";
        break;
    case VarType::Date: {
        // SetAsDateTime clears the zone, so a Variant date is written without one.
        TXSDateTime dt;
        dt.SetAsDateTime(v.AsDateTime());
        out = dt.NativeToXS();
        break;
    }
    case VarType::Array:
        throw EConvertError("a variant array has no XML text");
    default:
        // Empty and null both become empty text, so the text alone cannot tell them from an empty
        // string.
        out = v.IsEmpty() || v.IsNull() ? "" : v.AsString();
        break;
    }
    return out;
}

Variant ParseVariant(std::string_view s, std::string_view type) {
    if (type == "int" || type == "short" || type == "unsignedByte" || type == "byte")
        return ParseInt<int32_t>(s);
    if (type == "long") return static_cast<int64_t>(ParseInt<int64_t>(s));
    if (type == "double" || type == "float") return ParseDouble(s);
    if (type == "boolean") return ParseBool(s);
    if (type == "dateTime") return Variant(TXSDateTime(s).AsDateTime());
    // A type name not listed above does not raise; the text is kept as a string.
    return Variant(std::string(s));
}
