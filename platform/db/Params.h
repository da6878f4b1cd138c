#pragma once
// Query parameters, found by name (without regard to case) or position.
#include "DbTypes.h"
#include "rtl/Variant.h"
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TParam {
  public:
    TParam() = default;
    TParam(std::string name, TFieldType type, TParamType paramType = ptInput)
        : Name(std::move(name)), DataType(type), ParamType(paramType) {}

    std::string Name;
    TFieldType DataType = ftUnknown;
    TParamType ParamType = ptInput;

    const Variant& Value() const { return value_; }
    // Sets the value; a parameter without a data type takes the value's type.
    void SetValue(const Variant& v);
    void SetValue(Variant&& v);
    void Clear() { value_ = ::Null; }
    bool IsNull() const { return value_.IsNull() || value_.IsEmpty(); }
    bool Bound() const { return bound_; }

    std::string AsString() const { return VarToStr(value_); }
    double AsFloat() const { return IsNull() ? 0 : value_.AsFloat(); }
    int AsInteger() const { return IsNull() ? 0 : value_.AsInteger(); }
    TDateTime AsDateTime() const { return IsNull() ? TDateTime() : value_.AsDateTime(); }
    void SetAsString(std::string v);
    void SetAsFloat(double v);
    void SetAsInteger(int v);
    void SetAsDateTime(TDateTime v);
    void SetAsBlob(std::string bytes);

    void Assign(const TParam& other);

  private:
    Variant value_ = ::Null;
    bool bound_ = false;
};

class TParams {
  public:
    int Count() const { return static_cast<int>(items_.size()); }
    // Inline: a statement run for every record reads its list through here.
    TParam& operator[](int i) {
        if (i < 0 || i >= Count()) RaiseIndex(i);
        return *items_[static_cast<size_t>(i)];
    }
    const TParam& operator[](int i) const { return const_cast<TParams&>(*this)[i]; }
    TParam& Items(int i) { return (*this)[i]; }
    TParam* FindParam(std::string_view name) const;
    TParam& ParamByName(std::string_view name) const; // raises "Parameter 'X' not found"
    TParam& CreateParam(TFieldType type, std::string name, TParamType paramType = ptInput);
    void Clear() { items_.clear(); }
    // Takes over values and types of parameters with the same names.
    void AssignValues(const TParams& other);
    void Assign(const TParams& other);

  private:
    [[noreturn]] static void RaiseIndex(int i);
    std::vector<std::unique_ptr<TParam>> items_;
};

// Parameter names of an SQL text in order of first appearance: ":name" and ":1" outside quotes and
// comments; a name written twice is listed once; "::" stands for a colon; ":=" is not a parameter.
std::vector<std::string> ParseParamNames(std::string_view sql);

// The type a parameter is bound as: its data type, or for one without, its value's (integers as
// ftLargeint, reals ftFloat, dates ftDateTime, the rest ftString). Raises for a parameter that
// has neither a type nor a value.
TFieldType BindingType(const TParam& param);
