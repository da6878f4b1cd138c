#pragma once
// A tagged value as the class library's variants: Empty, Null, numbers, Boolean, text, date-time,
// and variant arrays (copied by value). Conversions follow the original: Null converts to nothing
// but text through VarToStr; text converts to numbers with the process decimal separator.
#include "DateTime.h"
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

enum class VarType { Empty, Null, Integer, Int64, Double, Boolean, String, Date, Array };

class VariantArray;

class Variant {
  public:
    Variant() = default; // Empty
    Variant(int v) : v_(static_cast<int32_t>(v)) {}
    Variant(int64_t v) : v_(v) {}
    Variant(long long v) : v_(static_cast<int64_t>(v)) {}
    Variant(double v) : v_(v) {}
    Variant(bool v) : v_(v) {}
    Variant(const char* v) : v_(std::string(v)) {}
    Variant(std::string v) : v_(std::move(v)) {}
    Variant(TDateTime v) : v_(v) {}
    Variant(const VariantArray& a);
    Variant(const Variant& o);
    Variant(Variant&&) noexcept = default;
    Variant& operator=(const Variant& o);
    Variant& operator=(Variant&&) noexcept = default;
    ~Variant();

    static Variant Null();

    VarType Type() const;
    bool IsNull() const { return Type() == VarType::Null; }
    bool IsEmpty() const { return Type() == VarType::Empty; }
    bool IsNumeric() const;

    std::string AsString() const; // raises for Null
    // The text a String variant holds, read where it is; nullptr for any other type.
    const std::string* TextIf() const { return std::get_if<std::string>(&v_); }
    double AsFloat() const;
    int AsInteger() const;
    int64_t AsInt64() const;
    bool AsBoolean() const;
    TDateTime AsDateTime() const;
    VariantArray& AsArray();
    const VariantArray& AsArray() const;

    // Same type and value (Null equals Null); numbers of different kinds compare by value.
    friend bool operator==(const Variant& a, const Variant& b);

  private:
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };
    struct ArrayBox {
        std::unique_ptr<VariantArray> p;
    };
    std::variant<std::monostate, NullTag, int32_t, int64_t, double, bool, std::string, TDateTime, ArrayBox>
        v_;
    [[noreturn]] void CastError(const char* target) const;
};

// An n-dimensional array of variants with explicit bounds, as VarArrayCreate([lo, hi, lo, hi]).
class VariantArray {
  public:
    VariantArray() = default;
    explicit VariantArray(std::vector<std::pair<int, int>> bounds);
    int DimCount() const { return static_cast<int>(bounds_.size()); }
    int LowBound(int dim) const; // dims counted from 1
    int HighBound(int dim) const;
    Variant& operator()(int i);
    const Variant& operator()(int i) const;
    Variant& operator()(int i, int j);
    const Variant& operator()(int i, int j) const;
    friend bool operator==(const VariantArray& a, const VariantArray& b) {
        return a.bounds_ == b.bounds_ && a.items_ == b.items_;
    }

  private:
    size_t Index(std::initializer_list<int> idx) const;
    std::vector<std::pair<int, int>> bounds_;
    std::vector<Variant> items_;
};

extern const Variant Null;
extern const Variant Unassigned;

inline bool VarIsNull(const Variant& v) {
    return v.IsNull();
}
inline bool VarIsEmpty(const Variant& v) {
    return v.IsEmpty();
}
std::string VarToStr(const Variant& v); // Null and Empty give the empty text
const char* VarTypeName(VarType t);
