// ORA_ADD, ORA_SUB and ORA_DIV: Oracle's +, - and / on numbers and dates. A date is the text
// "YYYY-MM-DD HH:MM:SS"; days may carry a fraction (SYSDATE + 1/24 is an hour later).
#include "Builtins.h"
#include <cmath>
#include <limits>

namespace oracle {

namespace {

constexpr double SecondsPerDay = 86400.0;

std::optional<DateFields> DateValue(sqlite3_value* v) {
    DateFields d;
    if (sqlite3_value_type(v) == SQLITE_TEXT && ParseDateText(*ValueText(v), d)) return d;
    return std::nullopt;
}

void ResultDate(sqlite3_context* c, const DateFields& date, double days) {
    if (!(std::fabs(days) < 4.0e6)) // beyond year 9999 either way
        throw FunctionError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    const double seconds = static_cast<double>(DateToSeconds(date)) + std::round(days * SecondsPerDay);
    const DateFields result = SecondsToDate(static_cast<int64_t>(seconds));
    if (result.year < 1 || result.year > 9999)
        throw FunctionError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    ResultText(c, FormatDateText(result));
}

bool BothIntegers(sqlite3_value** a) {
    return sqlite3_value_type(a[0]) == SQLITE_INTEGER && sqlite3_value_type(a[1]) == SQLITE_INTEGER;
}

void Add(sqlite3_context* c, int, sqlite3_value** a) {
    if (IsNullValue(a[0]) || IsNullValue(a[1])) return sqlite3_result_null(c);
    const auto d0 = DateValue(a[0]), d1 = DateValue(a[1]);
    if (d0 && d1) throw FunctionError("ORA-00975: date + date not allowed");
    if (d0) return ResultDate(c, *d0, *ValueNumber(a[1]));
    if (d1) return ResultDate(c, *d1, *ValueNumber(a[0]));
    sqlite3_int64 sum = 0;
    if (BothIntegers(a) &&
        !__builtin_add_overflow(sqlite3_value_int64(a[0]), sqlite3_value_int64(a[1]), &sum))
        return sqlite3_result_int64(c, sum);
    ResultNumber(c, *ValueNumber(a[0]) + *ValueNumber(a[1]));
}

void Subtract(sqlite3_context* c, int, sqlite3_value** a) {
    if (IsNullValue(a[0]) || IsNullValue(a[1])) return sqlite3_result_null(c);
    const auto d0 = DateValue(a[0]), d1 = DateValue(a[1]);
    if (d0 && d1)
        return ResultNumber(c, static_cast<double>(DateToSeconds(*d0) - DateToSeconds(*d1)) / SecondsPerDay);
    if (d1) throw FunctionError("ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
    if (d0) return ResultDate(c, *d0, -*ValueNumber(a[1]));
    sqlite3_int64 difference = 0;
    if (BothIntegers(a) &&
        !__builtin_sub_overflow(sqlite3_value_int64(a[0]), sqlite3_value_int64(a[1]), &difference))
        return sqlite3_result_int64(c, difference);
    ResultNumber(c, *ValueNumber(a[0]) - *ValueNumber(a[1]));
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
    CreateFunction(db, "ORA_DIV", 2, true, Guarded<Divide>);
}

} // namespace oracle
