/*
 * Holds one value of varying type and converts it on request, raising EVariantError where the type
 * or the value does not allow it. The index of the std::variant alternative is the type tag, and
 * each conversion switches on it. The integer, Boolean and date conversions hand the types they do
 * not treat themselves to AsFloat, so its rules reach them too. Arrays sit behind a pointer and
 * are cloned on copy; VariantArray keeps its items in one flat vector and maps its indexes onto
 * it.
 */
#include "Variant.h"
#include "Conversions.h"
#include "Exceptions.h"
#include "Formatting.h"
#include <cmath>
#include <limits>

const Variant Null = Variant::Null();
const Variant Unassigned;

Variant::Variant(const VariantArray& a) {
    v_ = ArrayBox{std::make_unique<VariantArray>(a)};
}

Variant::Variant(const Variant& o) {
    *this = o;
}

// Copies by value: an array gets a new VariantArray, whose items are copied through this same
// operator, so nested arrays are cloned as well.
Variant& Variant::operator=(const Variant& o) {
    if (this == &o) return *this;
    if (auto* box = std::get_if<ArrayBox>(&o.v_))
        v_ = ArrayBox{std::make_unique<VariantArray>(*box->p)};
    else
        std::visit(
            [this](const auto& x) {
                // The array case is handled above, but the visitor is compiled for each
                // alternative, and an ArrayBox cannot be copy-assigned because of its unique_ptr.
                if constexpr (!std::is_same_v<std::decay_t<decltype(x)>, ArrayBox>) v_ = x;
            },
            o.v_);
    return *this;
}

Variant::~Variant() = default;

Variant Variant::Null() {
    Variant v;
    v.v_ = NullTag{};
    return v;
}

// Rests on VarType listing its values in the order of the alternatives of v_: an int32_t has index
// 2, which is Integer. A new type must go to the same place in both.
VarType Variant::Type() const {
    return static_cast<VarType>(v_.index());
}

bool Variant::IsNumeric() const {
    const auto t = Type();
    return t == VarType::Integer || t == VarType::Int64 || t == VarType::Double;
}

const char* VarTypeName(VarType t) {
    switch (t) {
    case VarType::Empty:
        return "Empty";
    case VarType::Null:
        return "Null";
    case VarType::Integer:
        return "Integer";
    case VarType::Int64:
        return "Int64";
    case VarType::Double:
        return "Double";
    case VarType::Boolean:
        return "Boolean";
    case VarType::String:
        return "String";
    case VarType::Date:
        return "Date";
    case VarType::Array:
        return "Array";
    }
    return "?";
}

void Variant::CastError(const char* target) const {
    throw EVariantError(std::string("Could not convert variant of type (") + VarTypeName(Type()) +
                        ") into type (" + target + ")");
}

std::string Variant::AsString() const {
    switch (Type()) {
    case VarType::Empty:
        return "";
    case VarType::Integer:
        return std::to_string(std::get<int32_t>(v_));
    case VarType::Int64:
        return std::to_string(std::get<int64_t>(v_));
    case VarType::Double:
        return FloatToStr(std::get<double>(v_));
    case VarType::Boolean:
        return std::get<bool>(v_) ? "True" : "False";
    case VarType::String:
        return std::get<std::string>(v_);
    case VarType::Date:
        return DateTimeToStr(std::get<TDateTime>(v_));
    // Null and Array end here. VarToStr is the way to get empty text for a Null.
    default:
        CastError("String");
    }
}

double Variant::AsFloat() const {
    switch (Type()) {
    case VarType::Empty:
        return 0;
    case VarType::Integer:
        return std::get<int32_t>(v_);
    case VarType::Int64:
        return static_cast<double>(std::get<int64_t>(v_));
    case VarType::Double:
        return std::get<double>(v_);
    case VarType::Boolean:
        // True converts to -1, so AsInt64 and AsInteger give -1 for it as well.
        return std::get<bool>(v_) ? -1 : 0;
    case VarType::Date:
        return std::get<TDateTime>(v_).Value;
    case VarType::String: {
        double d;
        if (TryStrToFloat(std::get<std::string>(v_), d)) return d;
        CastError("Double");
    }
    default:
        CastError("Double");
    }
}

int64_t Variant::AsInt64() const {
    switch (Type()) {
    case VarType::Integer:
        return std::get<int32_t>(v_);
    case VarType::Int64:
        return std::get<int64_t>(v_);
    case VarType::String: {
        int64_t i;
        // Whole numbers in text are parsed as integers first, since a double would lose digits
        // beyond 2^53. Other text goes on to AsFloat and is rounded, so "12,5" gives 12.
        if (TryStrToInt64(std::get<std::string>(v_), i)) return i;
        [[fallthrough]];
    }
    default: {
        // AsFloat would refuse these two as well, but its message would name Double as the target.
        if (Type() == VarType::Null || Type() == VarType::Array) CastError("Int64");
        // Fractions round to the nearest even integer, as the original's variant conversion does.
        const double d = std::nearbyint(AsFloat());
        // A value outside the 64-bit range (or not a number) has no integer: refuse it rather
        // than let the conversion overflow.
        if (!(d >= -0x1p63 && d < 0x1p63)) CastError("Int64");
        return static_cast<int64_t>(d);
    }
    }
}

int Variant::AsInteger() const {
    int64_t i;
    try {
        i = AsInt64();
    } catch (const EVariantError&) {
        // Raised anew so that the message names Integer, not the Int64 or Double step that failed.
        CastError("Integer");
    }
    // Without this check 4294968297 (2^32 + 1001) would be cut down to 1001.
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) CastError("Integer");
    return static_cast<int>(i);
}

bool Variant::AsBoolean() const {
    switch (Type()) {
    case VarType::Boolean:
        return std::get<bool>(v_);
    case VarType::String: {
        const auto& s = std::get<std::string>(v_);
        if (s == "True" || s == "true" || s == "TRUE") return true;
        if (s == "False" || s == "false" || s == "FALSE") return false;
        double d;
        // Other text counts by its number: "0" is false and "-1" is true.
        if (TryStrToFloat(s, d)) return d != 0;
        CastError("Boolean");
    }
    case VarType::Null:
    case VarType::Array:
        CastError("Boolean");
    default:
        return AsFloat() != 0;
    }
}

TDateTime Variant::AsDateTime() const {
    switch (Type()) {
    case VarType::Date:
        return std::get<TDateTime>(v_);
    case VarType::String: {
        TDateTime d;
        if (TryStrToDateTime(std::get<std::string>(v_), d)) return d;
        CastError("Date");
    }
    case VarType::Null:
    case VarType::Array:
        CastError("Date");
    default:
        // A number is taken as a count of days, with the time of day as its fraction.
        return TDateTime(AsFloat());
    }
}

VariantArray& Variant::AsArray() {
    if (auto* box = std::get_if<ArrayBox>(&v_)) return *box->p;
    CastError("Array");
}

const VariantArray& Variant::AsArray() const {
    if (auto* box = std::get_if<ArrayBox>(&v_)) return *box->p;
    CastError("Array");
}

bool operator==(const Variant& a, const Variant& b) {
    if (a.IsNumeric() && b.IsNumeric()) {
        // Two integers are compared as int64_t, which is exact; as soon as one side is a Double,
        // both are compared as doubles.
        if (a.Type() != VarType::Double && b.Type() != VarType::Double) return a.AsInt64() == b.AsInt64();
        return a.AsFloat() == b.AsFloat();
    }
    if (a.Type() != b.Type()) return false;
    switch (a.Type()) {
    case VarType::Empty:
    case VarType::Null:
        return true;
    case VarType::Boolean:
        return a.AsBoolean() == b.AsBoolean();
    case VarType::String:
        return a.AsString() == b.AsString();
    case VarType::Date:
        return a.AsDateTime() == b.AsDateTime();
    case VarType::Array:
        return a.AsArray() == b.AsArray();
    // The numeric types do not get this far: two numbers were compared above, and a number beside
    // another type has failed the type test.
    default:
        return false;
    }
}

std::string VarToStr(const Variant& v) {
    // Empty gives its empty text through AsString; an array still raises.
    return v.IsNull() ? std::string() : v.AsString();
}

VariantArray::VariantArray(std::vector<std::pair<int, int>> bounds) : bounds_(std::move(bounds)) {
    size_t n = 1;
    for (auto [lo, hi] : bounds_) {
        // hi == lo - 1 is let through as an empty dimension, which brings the item count to 0.
        if (hi < lo - 1) throw EVariantError("Variant array bounds error");
        n *= static_cast<size_t>(hi - lo + 1);
    }
    items_.resize(n);
}

int VariantArray::LowBound(int dim) const {
    // Dimension 0 or one past DimCount raises std::out_of_range from at(), not EVariantError.
    return bounds_.at(static_cast<size_t>(dim - 1)).first;
}
int VariantArray::HighBound(int dim) const {
    return bounds_.at(static_cast<size_t>(dim - 1)).second;
}

size_t VariantArray::Index(std::initializer_list<int> idx) const {
    if (idx.size() != bounds_.size()) throw EVariantError("Variant array dimension mismatch");
    size_t flat = 0, k = 0;
    for (int i : idx) {
        auto [lo, hi] = bounds_[k++];
        if (i < lo || i > hi) throw EVariantError("Variant array index out of bounds");
        // Row-major order, the last index moving fastest. With bounds 0..1 and 0..2, (1, 2) goes
        // from 0 * 2 + 1 = 1 to 1 * 3 + 2 = 5, the last of 6 items.
        flat = flat * static_cast<size_t>(hi - lo + 1) + static_cast<size_t>(i - lo);
    }
    return flat;
}

Variant& VariantArray::operator()(int i) {
    return items_[Index({i})];
}
const Variant& VariantArray::operator()(int i) const {
    return items_[Index({i})];
}
Variant& VariantArray::operator()(int i, int j) {
    return items_[Index({i, j})];
}
const Variant& VariantArray::operator()(int i, int j) const {
    return items_[Index({i, j})];
}
