/*
 * Converts call values between their typed storage and JSON, guided by the registered type
 * descriptions. ParamsFromJson finds the slot for each JSON key and has JsonToValue fill it;
 * ResponseToJson passes the result and the returned parameters through ValueToJson. Both
 * converters call themselves for object fields and array items. Storage travels as an untyped
 * pointer, so the type description passed with it must be the one the storage was made for;
 * nothing checks this at run time.
 */
#include "SOAPJson.h"
#include "ScalarText.h"
#include <cstdint>
#include <limits>
#include <utility>

using json = nlohmann::ordered_json;

namespace {
// The path grows with each level of nesting, so a message can read "'order.Lines[1].Qty': an
// integer expected".
[[noreturn]] void Wrong(const std::string& path, const char* what) {
    throw ESOAPError("'" + path + "': " + what + " expected");
}

// An integer that the type holds; nlohmann's conversion would wrap one that it does not.
template <class T> void Number(const json& j, void* s, const std::string& path) {
    // A number written with a fraction or an exponent, such as 3.0, is parsed as floating point
    // and is refused here even when its value is whole.
    if (!j.is_number_integer()) Wrong(path, "an integer");
    // The comparison uses the signedness the parser chose, so a large unsigned value is not first
    // misread as negative. For int16_t, 40000 is refused; for uint8_t, both 256 and -1 are.
    const bool fits =
        j.is_number_unsigned() ? std::in_range<T>(j.get<uint64_t>()) : std::in_range<T>(j.get<int64_t>());
    if (!fits)
        throw ESOAPError("'" + path + "': " + j.dump() + " is beyond the range of " +
                         std::to_string(std::numeric_limits<T>::min() + 0) + " to " +
                         std::to_string(std::numeric_limits<T>::max() + 0));
    *static_cast<T*>(s) = j.get<T>();
}

void Base64(const json& j, void* s, const std::string& path) {
    if (!j.is_string()) Wrong(path, "base64 text");
    // A decoding failure becomes an ESOAPError with the path, like the other wrong values. The
    // assignment happens after decoding, so the target keeps its former bytes when decoding
    // throws.
    try {
        *static_cast<TByteDynArray*>(s) = DecodeBase64(j.get<std::string>());
    } catch (const EConvertError&) {
        Wrong(path, "base64 text");
    }
}

// T has to be the storage type of the item's kind, because ValueToJson casts the address back to
// it.
template <class T> json List(const std::vector<T>& v, const TTypeRef& item) {
    json out = json::array();
    for (const auto& x : v) {
        T copy = x;
        out.push_back(ValueToJson(item, &copy));
    }
    return out;
}

// Replaces the contents of the array. The caller has already checked that the JSON is an array. A
// bad item throws after the earlier ones were stored, so the target may be left partly filled.
template <class T> void FromList(const json& j, const TTypeRef& item, void* s, const std::string& path) {
    auto& v = *static_cast<std::vector<T>*>(s);
    v.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        T x{};
        JsonToValue(j[i], item, &x, path + "[" + std::to_string(i) + "]");
        v.push_back(std::move(x));
    }
}
} // namespace

// Here `s` must point to the storage that type.Kind implies: for decimals, date-times, objects and
// XML fragments that is the owning unique_ptr, not the object itself. An empty pointer is written
// as null.
json ValueToJson(const TTypeRef& type, const void* s) {
    switch (type.Kind) {
    case TXSKind::String:
        return *static_cast<const std::string*>(s);
    case TXSKind::Int:
        return *static_cast<const int32_t*>(s);
    case TXSKind::Long:
        return *static_cast<const int64_t*>(s);
    case TXSKind::Short:
        return *static_cast<const int16_t*>(s);
    case TXSKind::UnsignedByte:
        return *static_cast<const uint8_t*>(s);
    case TXSKind::Double:
        return *static_cast<const double*>(s);
    case TXSKind::Boolean:
        return *static_cast<const bool*>(s);
    // Sent as text, which keeps digits that a binary double would round, as it does with 0.1.
    case TXSKind::Decimal: {
        auto& d = *static_cast<const std::unique_ptr<TXSDecimal>*>(s);
        return d ? json(d->DecimalString()) : json(nullptr);
    }
    case TXSKind::DateTime: {
        auto& d = *static_cast<const std::unique_ptr<TXSDateTime>*>(s);
        return d ? json(d->NativeToXS()) : json(nullptr);
    }
    // Empty and Null both become null. Kinds without a case of their own go out as text, and
    // JsonToValue reads that text back as a string, so the original kind does not survive a round
    // trip.
    case TXSKind::AnyType: {
        const Variant& v = *static_cast<const Variant*>(s);
        switch (v.Type()) {
        case VarType::Empty:
        case VarType::Null:
            return nullptr;
        case VarType::Integer:
            return v.AsInteger();
        case VarType::Int64:
            return v.AsInt64();
        case VarType::Double:
            return v.AsFloat();
        case VarType::Boolean:
            return v.AsBoolean();
        default:
            return VariantText(v);
        }
    }
    case TXSKind::Object: {
        auto& o = *static_cast<const std::unique_ptr<TRemotable>*>(s);
        if (!o) return nullptr;
        json out = json::object();
        // The field accessors take a non-const object; here they are only used to reach values
        // that are read.
        auto& target = const_cast<TRemotable&>(*o);
        for (const auto& f : o->ClassInfo().Fields) {
            // An optional field that is not marked as specified is left out altogether rather than
            // written as null. One without a Specified accessor is always written.
            if ((f.Flags & xfOptional) && f.Specified && !*f.Specified(target)) continue;
            out[f.Name] = ValueToJson(f.Type, f.Value(target));
        }
        return out;
    }
    case TXSKind::Enum: {
        // The stored ordinal indexes the names. With three names, 2 gives the last one, while 3 or
        // -1 goes out as a bare number.
        const int32_t i = *static_cast<const int32_t*>(s);
        const auto& names = type.Enum->Names;
        return i >= 0 && static_cast<size_t>(i) < names.size() ? json(names[static_cast<size_t>(i)])
                                                               : json(i);
    }
    case TXSKind::Base64:
        return EncodeBase64(*static_cast<const TByteDynArray*>(s));
    case TXSKind::SchemaRef: {
        auto& x = *static_cast<const std::unique_ptr<TXMLData>*>(s);
        return x ? json(x->Xml) : json(nullptr);
    }
    case TXSKind::Array: {
        const TTypeRef& item = type.Array->Item;
        switch (item.Kind) {
        case TXSKind::String:
            return List(*static_cast<const std::vector<std::string>*>(s), item);
        case TXSKind::Int:
        // Enumeration items are kept as int32_t ordinals, so they share the integer storage; the
        // item type passed along still turns each into its name.
        case TXSKind::Enum:
            return List(*static_cast<const std::vector<int32_t>*>(s), item);
        case TXSKind::Long:
            return List(*static_cast<const std::vector<int64_t>*>(s), item);
        case TXSKind::Short:
            return List(*static_cast<const std::vector<int16_t>*>(s), item);
        case TXSKind::UnsignedByte: // a byte stream
            return EncodeBase64(*static_cast<const TByteDynArray*>(s));
        case TXSKind::Double:
            return List(*static_cast<const std::vector<double>*>(s), item);
        case TXSKind::Boolean: {
            json out = json::array();
            for (bool b : *static_cast<const std::vector<bool>*>(s))
                out.push_back(b);
            return out;
        }
        case TXSKind::AnyType:
            return List(*static_cast<const std::vector<Variant>*>(s), item);
        case TXSKind::Object: {
            json out = json::array();
            // The address of the unique_ptr is passed, as the Object case expects. A null item
            // becomes null and so keeps its position.
            for (const auto& o : static_cast<const TRemotableArrayBase*>(s)->Items)
                out.push_back(ValueToJson(item, &o));
            return out;
        }
        default:
            return nullptr;
        }
    }
    }
    return nullptr;
}

// Stores `j` at `s` or raises ESOAPError. Null leaves decimals, date-times, objects and XML
// fragments as they were, without clearing an earlier value; for AnyType it is stored as a Null
// variant, and the remaining kinds refuse it.
void JsonToValue(const json& j, const TTypeRef& type, void* s, const std::string& path) {
    switch (type.Kind) {
    case TXSKind::String:
        if (!j.is_string()) Wrong(path, "a text");
        *static_cast<std::string*>(s) = j.get<std::string>();
        return;
    case TXSKind::Int:
        return Number<int32_t>(j, s, path);
    case TXSKind::Long:
        return Number<int64_t>(j, s, path);
    case TXSKind::Short:
        return Number<int16_t>(j, s, path);
    case TXSKind::UnsignedByte:
        return Number<uint8_t>(j, s, path);
    case TXSKind::Double:
        // Integers pass as well: 5 is stored as 5.0.
        if (!j.is_number()) Wrong(path, "a number");
        *static_cast<double*>(s) = j.get<double>();
        return;
    case TXSKind::Boolean:
        if (!j.is_boolean()) Wrong(path, "true or false");
        *static_cast<bool*>(s) = j.get<bool>();
        return;
    case TXSKind::Decimal:
        if (j.is_null()) return;
        // The order of the tests matters: get<std::string>() on a value that is not a string
        // throws nlohmann's own exception, which carries no path.
        if (!j.is_string() || !TXSDecimal::IsValid(j.get<std::string>())) Wrong(path, "a decimal as text");
        *static_cast<std::unique_ptr<TXSDecimal>*>(s) = std::make_unique<TXSDecimal>(j.get<std::string>());
        return;
    case TXSKind::DateTime:
        if (j.is_null()) return;
        if (!j.is_string() || !TXSDateTime::IsValid(j.get<std::string>())) Wrong(path, "a date-time as text");
        *static_cast<std::unique_ptr<TXSDateTime>*>(s) = std::make_unique<TXSDateTime>(j.get<std::string>());
        return;
    case TXSKind::AnyType: {
        // The unsigned range test has to precede the general integer branch, which also matches
        // unsigned values: 9223372036854775808 would otherwise wrap to a negative number.
        // Floating-point values are what is left for the later is_number branch. Arrays and
        // objects are refused.
        Variant& v = *static_cast<Variant*>(s);
        if (j.is_null())
            v = Variant::Null();
        else if (j.is_boolean())
            v = j.get<bool>();
        else if (j.is_number_unsigned() && !std::in_range<int64_t>(j.get<uint64_t>()))
            Wrong(path, "an integer within 64 bits");
        else if (j.is_number_integer())
            v = Variant(j.get<int64_t>());
        else if (j.is_number())
            v = j.get<double>();
        else if (j.is_string())
            v = j.get<std::string>();
        else
            Wrong(path, "a plain value");
        return;
    }
    case TXSKind::Object: {
        if (j.is_null()) return;
        if (!j.is_object()) Wrong(path, "an object");
        // Built aside and stored only once every field has been accepted, so an error leaves the
        // previous object in place. The new object replaces the old one without merging: fields
        // that the JSON does not name keep what Create gave them.
        auto object = type.Class->Create();
        for (const auto& [key, value] : j.items()) {
            const TFieldInfo* field = nullptr;
            for (const auto& f : type.Class->Fields)
                if (f.Name == key) field = &f;
            // Unknown keys are refused, whereas the XML reader skips unknown elements by default.
            if (!field) throw ESOAPError("'" + path + "' has no field '" + key + "'");
            JsonToValue(value, field->Type, field->Value(*object), path + "." + key);
            // The presence of the key decides, not its value: an optional field given as null
            // counts as specified, and ValueToJson will then write it.
            if (field->Specified) *field->Specified(*object) = true;
        }
        *static_cast<std::unique_ptr<TRemotable>*>(s) = std::move(object);
        return;
    }
    case TXSKind::Enum: {
        if (!j.is_string()) Wrong(path, "an enumeration name");
        const auto& names = type.Enum->Names;
        // Names must match exactly, including case, and the position found is the ordinal stored:
        // the third name gives 2.
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == j.get<std::string>()) {
                *static_cast<int32_t*>(s) = static_cast<int32_t>(i);
                return;
            }
        // Wrong does not return, so control cannot run on into the Base64 case.
        Wrong(path, "one of the enumeration's names");
    }
    case TXSKind::Base64:
        return Base64(j, s, path);
    case TXSKind::SchemaRef:
        if (j.is_null()) return;
        if (!j.is_string()) Wrong(path, "XML text");
        *static_cast<std::unique_ptr<TXMLData>*>(s) = std::make_unique<TXMLData>(j.get<std::string>());
        return;
    case TXSKind::Array: {
        const TTypeRef& item = type.Array->Item;
        // This has to come before the array test, since a byte array arrives as one base64 string
        // and not as a JSON array.
        if (item.Kind == TXSKind::UnsignedByte) return Base64(j, s, path); // a byte stream
        if (!j.is_array()) Wrong(path, "an array");
        switch (item.Kind) {
        case TXSKind::String:
            return FromList<std::string>(j, item, s, path);
        case TXSKind::Int:
        case TXSKind::Enum:
            return FromList<int32_t>(j, item, s, path);
        case TXSKind::Long:
            return FromList<int64_t>(j, item, s, path);
        case TXSKind::Short:
            return FromList<int16_t>(j, item, s, path);
        case TXSKind::UnsignedByte:
            return Base64(j, s, path);
        case TXSKind::Double:
            return FromList<double>(j, item, s, path);
        case TXSKind::AnyType:
            return FromList<Variant>(j, item, s, path);
        case TXSKind::Boolean: {
            auto& v = *static_cast<std::vector<bool>*>(s);
            v.clear();
            for (size_t i = 0; i < j.size(); ++i) {
                // std::vector<bool> packs its items and has no bool to point to, so each is read
                // into a local one and then appended.
                bool b = false;
                JsonToValue(j[i], item, &b, path + "[" + std::to_string(i) + "]");
                v.push_back(b);
            }
            return;
        }
        case TXSKind::Object: {
            // Each item starts as a null pointer appended to the vector, which the nested call
            // fills through its address. A null in the JSON leaves it null, so the later items
            // keep their indexes.
            auto& items = static_cast<TRemotableArrayBase*>(s)->Items;
            items.clear();
            for (size_t i = 0; i < j.size(); ++i)
                JsonToValue(j[i], item, &items.emplace_back(), path + "[" + std::to_string(i) + "]");
            return;
        }
        default:
            Wrong(path, "nothing");
        }
    }
    }
}

// Fills the call's own slots, so a value lent for the same parameter would still be the one sent.
// Parameters that are not named keep what their slots hold. Unknown names are refused by
// ParamIndex, and an error part way leaves the earlier parameters filled.
void ParamsFromJson(const json& params, TSOAPCall& call) {
    if (!params.is_object()) throw ESOAPError("the parameters are a JSON object keyed by parameter name");
    const TOperation& op = call.Operation();
    for (const auto& [key, value] : params.items()) {
        const int i = call.ParamIndex(key);
        if (op.Params[static_cast<size_t>(i)].Direction == TParamDirection::Out)
            throw ESOAPError("'" + key + "' is an out parameter");
        JsonToValue(value, op.Params[static_cast<size_t>(i)].Type, SlotStorage(call.Param(i)), key);
    }
}

// The result comes first, then the in-out and out parameters in declaration order, since
// ordered_json keeps insertion order. An operation with neither gives an empty object.
json ResponseToJson(const TSOAPCall& call) {
    const TOperation& op = call.Operation();
    json out = json::object();
    if (op.HasResult) out[op.Result.Name] = ValueToJson(op.Result.Type, SlotStorage(call.Result()));
    for (size_t i = 0; i < op.Params.size(); ++i)
        if (op.Params[i].Direction != TParamDirection::In)
            out[op.Params[i].Name] =
                ValueToJson(op.Params[i].Type, SlotStorage(call.Param(static_cast<int>(i))));
    return out;
}
