#pragma once
// What the runtime knows of a value's shape: its kind, its flags on the wire, and for data classes,
// enumerations and arrays the description that generated code hands to the registries. The codec
// reaches every value through these descriptions only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TRemotable;

// Kinds of values, one storage type each (see ValueStorage.h).
enum class TXSKind : uint8_t {
    String,       // std::string
    Int,          // int32_t
    Long,         // int64_t
    Short,        // int16_t
    UnsignedByte, // uint8_t
    Double,       // double
    Boolean,      // bool
    Decimal,      // std::unique_ptr<TXSDecimal>, absent until assigned
    DateTime,     // std::unique_ptr<TXSDateTime>, absent until assigned
    AnyType,      // Variant
    Object,       // std::unique_ptr<TRemotable>, absent until assigned
    Enum,         // an enumeration held in 32 bits (int32_t)
    Array,        // a sequence: see TArrayInfo
    Base64,       // TByteDynArray, written as base64Binary
    SchemaRef,    // std::unique_ptr<TXMLData>: a reference to the XML Schema "schema" element
};

// Flags of a field, parameter or result as registered.
enum TSOAPFlag : uint8_t {
    xfNone = 0,
    xfOptional = 1,    // may be left out (minOccurs 0)
    xfNillable = 2,    // an absent value travels as xsi:nil="true"
    xfUnqualified = 4, // the element name carries no namespace
    xfSchemaRef = 8,   // a reference to the XML Schema "schema" element
    xfUnbounded = 16,  // repeats once per item, no wrapping element
};

struct TClassInfo;
struct TEnumInfo;
struct TArrayInfo;

// The type of a field or parameter: its kind and, for classes, enumerations and arrays, which one.
struct TTypeRef {
    TXSKind Kind = TXSKind::String;
    const TClassInfo* Class = nullptr;
    const TEnumInfo* Enum = nullptr;
    const TArrayInfo* Array = nullptr;
};

struct TFieldInfo {
    std::string Name; // the element name
    TTypeRef Type;
    uint8_t Flags = xfNone;
    void* (*Value)(TRemotable&) = nullptr;     // the field's storage
    bool* (*Specified)(TRemotable&) = nullptr; // its companion flag; null when not optional
};

struct TClassInfo {
    std::string CppName;
    std::unique_ptr<TRemotable> (*Create)() = nullptr;
    std::vector<TFieldInfo> Fields;
};

struct TEnumInfo {
    std::string CppName;
    std::vector<std::string> Names; // ordinal order
};

struct TArrayInfo {
    std::string CppName;
    TTypeRef Item; // never an array itself
};
