/*
 * Ties a type description to the C++ storage that holds its values. MakeSlot picks the variant
 * alternative from the kind, and for arrays from the item kind; SlotStorage then gives the untyped
 * address of whatever the slot holds. Code that receives this address, such as AppendScalar, casts
 * it back by the same kind, so the choices here and those casts must stay in step.
 */
#include "ValueStorage.h"
#include "rtl/Exceptions.h"

TValueSlot MakeSlot(const TTypeRef& type) {
    switch (type.Kind) {
    case TXSKind::String:
        return std::string();
    case TXSKind::Int:
    case TXSKind::Enum:
        // The braces fix the exact type, and so the variant alternative; another integer type
        // would select a different one.
        return int32_t{0};
    case TXSKind::Long:
        return int64_t{0};
    case TXSKind::Short:
        return int16_t{0};
    case TXSKind::UnsignedByte:
        return uint8_t{0};
    case TXSKind::Double:
        return 0.0;
    case TXSKind::Boolean:
        return false;
    case TXSKind::Decimal:
        return std::unique_ptr<TXSDecimal>();
    case TXSKind::DateTime:
        return std::unique_ptr<TXSDateTime>();
    case TXSKind::AnyType:
        return Variant();
    case TXSKind::Object:
        return std::unique_ptr<TRemotable>();
    case TXSKind::Base64:
        return TByteDynArray();
    case TXSKind::SchemaRef:
        return std::unique_ptr<TXMLData>();
    case TXSKind::Array:
        switch (type.Array->Item.Kind) {
        case TXSKind::String:
            return std::vector<std::string>();
        case TXSKind::Int:
        case TXSKind::Enum:
            return std::vector<int32_t>();
        case TXSKind::Long:
            return std::vector<int64_t>();
        case TXSKind::Short:
            return std::vector<int16_t>();
        case TXSKind::UnsignedByte:
            // A byte array uses the same storage as Base64.
            return TByteDynArray();
        case TXSKind::Double:
            return std::vector<double>();
        case TXSKind::Boolean:
            return std::vector<bool>();
        case TXSKind::AnyType:
            return std::vector<Variant>();
        case TXSKind::Object:
            // Arrays of objects share this one base type, whatever the item class.
            return TValueSlot(std::in_place_type<TRemotableArrayBase>);
        // Decimal, DateTime, Base64, SchemaRef and nested array items leave the switch here and
        // reach the throw below.
        default:
            break;
        }
        throw EInvalidOperation("array type " + type.Array->CppName + " has items of a kind no array holds");
    }
    throw EInvalidOperation("unknown value kind");
}

void* SlotStorage(TValueSlot& slot) {
    // The address points into the slot itself, so it is good only while the slot lives and keeps
    // its alternative. For an object it is the address of the unique_ptr, not of the object.
    return std::visit([](auto& v) -> void* { return &v; }, slot);
}

const void* SlotStorage(const TValueSlot& slot) {
    return std::visit([](const auto& v) -> const void* { return &v; }, slot);
}
