// ORA_ADD, ORA_SUB, ORA_ARITH (a run of + and -) and ORA_DIV: Oracle's +, - and / on numbers and
// dates. A date is the text "YYYY-MM-DD HH:MM:SS"; days may carry a fraction (SYSDATE + 1/24 is an
// hour later).
#include "Builtins.h"
#include <cmath>
#include <limits>

namespace oracle {

namespace {

constexpr double SecondsPerDay = 86400.0;

// An operand of + or -, or what one gave: NULL, a whole number, another number, a date, or a text
// read as a number only when the operation needs one (NULL + 'x' is NULL, not an error).
struct Operand {
    enum class Kind { Null, Integer, Real, Date, Text } kind = Kind::Null;
    sqlite3_int64 integer = 0;
    double real = 0;
    DateFields date;
    std::string text;
};

Operand Read(sqlite3_value* v) {
    Operand o;
    if (IsNullValue(v)) return o;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        o.kind = Operand::Kind::Integer;
        o.integer = sqlite3_value_int64(v);
        return o;
    case SQLITE_FLOAT:
        o.kind = Operand::Kind::Real;
        o.real = sqlite3_value_double(v);
        return o;
    default:
        o.text = *ValueText(v);
        o.kind = sqlite3_value_type(v) == SQLITE_TEXT && ParseDateText(o.text, o.date) ? Operand::Kind::Date
                                                                                       : Operand::Kind::Text;
        return o;
    }
}

double Number(const Operand& o) {
    if (o.kind == Operand::Kind::Integer) return static_cast<double>(o.integer);
    if (o.kind == Operand::Kind::Real) return o.real;
    double d = 0;
    if (!ParseNumber(o.text, d)) throw FunctionError("ORA-01722: invalid number");
    return d;
}

// Whole numbers as integers, the others as reals (as ResultNumber gives them).
Operand NumberOperand(double value) {
    Operand o;
    if (std::trunc(value) == value && std::fabs(value) < 9.0e15) {
        o.kind = Operand::Kind::Integer;
        o.integer = static_cast<sqlite3_int64>(value);
    } else {
        o.kind = Operand::Kind::Real;
        o.real = value;
    }
    return o;
}

Operand DateOperand(const DateFields& date, double days) {
    if (!(std::fabs(days) < 4.0e6)) // beyond year 9999 either way
        throw FunctionError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    const double seconds = static_cast<double>(DateToSeconds(date)) + std::round(days * SecondsPerDay);
    Operand o;
    o.kind = Operand::Kind::Date;
    o.date = SecondsToDate(static_cast<int64_t>(seconds));
    if (o.date.year < 1 || o.date.year > 9999)
        throw FunctionError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    return o;
}

// Oracle's a + b (plus) or a - b: numbers, a date moved by days, or the days between two dates.
Operand Apply(const Operand& a, bool plus, const Operand& b) {
    using Kind = Operand::Kind;
    if (a.kind == Kind::Null || b.kind == Kind::Null) return {};
    const bool dateA = a.kind == Kind::Date, dateB = b.kind == Kind::Date;
    if (dateA && dateB) {
        if (plus) throw FunctionError("ORA-00975: date + date not allowed");
        return NumberOperand(static_cast<double>(DateToSeconds(a.date) - DateToSeconds(b.date)) /
                             SecondsPerDay);
    }
    if (dateA) return DateOperand(a.date, plus ? Number(b) : -Number(b));
    if (dateB) {
        if (!plus) throw FunctionError("ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
        return DateOperand(b.date, Number(a));
    }
    sqlite3_int64 exact = 0;
    if (a.kind == Kind::Integer && b.kind == Kind::Integer &&
        !(plus ? __builtin_add_overflow(a.integer, b.integer, &exact)
               : __builtin_sub_overflow(a.integer, b.integer, &exact))) {
        Operand o;
        o.kind = Kind::Integer;
        o.integer = exact;
        return o;
    }
    return NumberOperand(plus ? Number(a) + Number(b) : Number(a) - Number(b));
}

void Result(sqlite3_context* c, const Operand& o) {
    switch (o.kind) {
    case Operand::Kind::Integer:
        return sqlite3_result_int64(c, o.integer);
    case Operand::Kind::Real:
        return sqlite3_result_double(c, o.real);
    case Operand::Kind::Date:
        return ResultText(c, FormatDateText(o.date));
    default:
        return sqlite3_result_null(c);
    }
}

void Add(sqlite3_context* c, int, sqlite3_value** a) {
    Result(c, Apply(Read(a[0]), true, Read(a[1])));
}

void Subtract(sqlite3_context* c, int, sqlite3_value** a) {
    Result(c, Apply(Read(a[0]), false, Read(a[1])));
}

// ORA_ARITH(a, 1, b, -1, c, ...): a + b - c ... in one call, left to right.
void Arithmetic(sqlite3_context* c, int n, sqlite3_value** a) {
    if (n < 1 || n % 2 == 0) throw FunctionError("ORA_ARITH takes an operand, then signs and operands");
    Operand acc = Read(a[0]);
    for (int i = 1; i < n; i += 2)
        acc = Apply(acc, sqlite3_value_int(a[i]) > 0, Read(a[i + 1]));
    Result(c, acc);
}

void Divide(sqlite3_context* c, int, sqlite3_value** a) {
    if (IsNullValue(a[0]) || IsNullValue(a[1])) return sqlite3_result_null(c);
    const double divisor = *ValueNumber(a[1]);
    if (divisor == 0) throw FunctionError("ORA-01476: divisor is equal to zero");
    ResultNumber(c, *ValueNumber(a[0]) / divisor);
}

} // namespace

void RegisterArithmeticFunctions(sqlite3* db) {
    CreateFunction(db, "ORA_ADD", 2, true, Guarded<Add>);
    CreateFunction(db, "ORA_SUB", 2, true, Guarded<Subtract>);
    CreateFunction(db, "ORA_ARITH", -1, true, Guarded<Arithmetic>);
    CreateFunction(db, "ORA_DIV", 2, true, Guarded<Divide>);
}

} // namespace oracle
