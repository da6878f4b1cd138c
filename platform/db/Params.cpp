/*
 * Holds the values bound to an SQL statement and decides the type each is bound as.
 * ParseParamNames finds the names in the text, TParams keeps one TParam per entry and looks it up
 * by name, and BindingType settles the type when a value is sent. A parameter's type is fixed by
 * its first typed value unless a typed setter or caller changes it.
 */
#include "Params.h"
#include "SqlLexer.h"
#include "rtl/Exceptions.h"
#include "rtl/StrUtils.h"

namespace {
TFieldType TypeOfValue(const Variant& v) {
    switch (v.Type()) {
    case VarType::Integer:
        return ftInteger;
    case VarType::Int64:
        return ftLargeint;
    case VarType::Double:
        return ftFloat;
    case VarType::Boolean:
        return ftBoolean;
    case VarType::String:
        return ftString;
    case VarType::Date:
        return ftDateTime;
    default:
        return ftUnknown;
    }
}
} // namespace

void TParam::SetValue(const Variant& v) {
    // The copy is a temporary, so this picks the rvalue overload below; passing v itself would
    // call this function again without end.
    SetValue(Variant(v));
}

void TParam::SetValue(Variant&& v) {
    // The type has to be read before the value is moved away. A Null leaves it ftUnknown, so a
    // later value can still decide it.
    if (DataType == ftUnknown) DataType = TypeOfValue(v);
    if (v.IsEmpty())
        value_ = ::Null;
    else
        value_ = std::move(v);
    // Set for Null too: a parameter given Null counts as bound, unlike one never set.
    bound_ = true;
}

void TParam::SetAsString(std::string v) {
    DataType = ftString;
    SetValue(Variant(std::move(v)));
}

void TParam::SetAsFloat(double v) {
    DataType = ftFloat;
    SetValue(v);
}

void TParam::SetAsInteger(int v) {
    DataType = ftInteger;
    SetValue(v);
}

void TParam::SetAsDateTime(TDateTime v) {
    DataType = ftDateTime;
    SetValue(v);
}

void TParam::SetAsBlob(std::string bytes) {
    // Set before the value, since bytes arrive as a string and would otherwise be typed ftString.
    DataType = ftBlob;
    SetValue(Variant(std::move(bytes)));
}

void TParam::Assign(const TParam& other) {
    Name = other.Name;
    DataType = other.DataType;
    ParamType = other.ParamType;
    value_ = other.value_;
    bound_ = other.bound_;
}

void TParams::RaiseIndex(int i) {
    throw EListError("List index out of bounds (" + std::to_string(i) + ")");
}

namespace {
// SameText without building upper-case copies: a statement binds every parameter by name.
bool SameAsciiText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}
} // namespace

// Returns the first match or null. Each parameter has its own allocation, so the pointer survives
// later additions to the list, but not Clear or Assign.
TParam* TParams::FindParam(std::string_view name) const {
    for (const auto& p : items_)
        if (SameAsciiText(p->Name, name)) return p.get();
    return nullptr;
}

TParam& TParams::ParamByName(std::string_view name) const {
    TParam* p = FindParam(name);
    if (!p) throw EDatabaseError("Parameter '" + std::string(name) + "' not found");
    return *p;
}

TParam& TParams::CreateParam(TFieldType type, std::string name, TParamType paramType) {
    items_.push_back(std::make_unique<TParam>(std::move(name), type, paramType));
    return *items_.back();
}

// Parameters without a match keep their value. A match copies the type, direction, bound state and
// spelling of the name as well as the value.
void TParams::AssignValues(const TParams& other) {
    for (const auto& p : items_)
        if (TParam* o = other.FindParam(p->Name)) p->Assign(*o);
}

void TParams::Assign(const TParams& other) {
    items_.clear();
    for (const auto& p : other.items_)
        CreateParam(ftUnknown, "").Assign(*p);
}

std::vector<std::string> ParseParamNames(std::string_view sql) {
    std::vector<std::string> names;
    SqlLexer lexer(sql);
    SqlPiece piece;
    while (lexer.Next(piece)) {
        if (piece.kind != SqlPieceKind::Param) continue;
        // The piece begins with the colon, which is dropped: "a = :Id or b = :ID" yields the
        // single name "Id".
        const std::string_view name = piece.In(sql).substr(1);
        bool seen = false;
        for (const auto& x : names)
            seen = seen || SameText(x, name);
        if (!seen) names.emplace_back(name);
    }
    return names;
}

// A declared type wins. Without one, a parameter set to Null is bound as ftString, and one never
// set raises.
TFieldType BindingType(const TParam& param) {
    if (param.DataType != ftUnknown) return param.DataType;
    if (!param.Bound()) throw EDatabaseError("No value for parameter '" + param.Name + "'");
    switch (param.Value().Type()) {
    case VarType::Integer:
    case VarType::Int64:
    case VarType::Boolean:
        return ftLargeint;
    case VarType::Double:
        return ftFloat;
    case VarType::Date:
        return ftDateTime;
    default:
        return ftString;
    }
}
