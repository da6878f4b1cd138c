// SYSDATE, TO_DATE, TO_CHAR, TRUNC and TO_NUMBER. Dates travel as the text "YYYY-MM-DD HH:MM:SS".
#include "Builtins.h"
#include "DateMask.h"
#include "NumberMask.h"
#include "rtl/StrUtils.h"
#include <algorithm>
#include <cmath>

namespace oracle {

namespace {

void Sysdate(sqlite3_context* c, int, sqlite3_value**) {
    ResultText(c, FormatDateText(ServerNow()));
}

// Without a mask: the stored form, or day/month/year with an optional time.
void ToDate(sqlite3_context* c, int n, sqlite3_value** a) {
    const auto text = ValueText(a[0]);
    // The mask's text is dereferenced unchecked further down, so a null mask has to leave here
    // together with a null value.
    if (!text || (n > 1 && IsNullValue(a[1]))) return sqlite3_result_null(c);
    // The fallback puts the day before the month: when ParseDateText refuses '05/03/2024', the
    // mask reads it as 5 March 2024 and leaves the time at midnight because the text ends there.
    DateFields d;
    if (n > 1)
        d = ParseDateWithMask(*text, *ValueText(a[1]), ServerNow());
    else if (!ParseDateText(*text, d))
        d = ParseDateWithMask(*text, "DD/MM/YYYY HH24:MI:SS", ServerNow());
    ResultText(c, FormatDateText(d));
}

// The stored type picks the kind of mask: an integer or float goes straight to the number mask,
// while a text is tried as a date first and as a number only if that fails. With one argument the
// value's text is returned as it is.
void ToChar(sqlite3_context* c, int n, sqlite3_value** a) {
    const auto text = ValueText(a[0]);
    if (!text || (n > 1 && IsNullValue(a[1]))) return sqlite3_result_null(c);
    if (n == 1) return ResultText(c, *text);
    const std::string mask = *ValueText(a[1]);
    const int type = sqlite3_value_type(a[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        return ResultText(c, FormatNumberWithMask(sqlite3_value_double(a[0]), mask));
    DateFields d;
    if (ParseDateText(*text, d)) return ResultText(c, FormatDateWithMask(d, mask));
    double number = 0;
    if (!ParseNumber(*text, number)) throw FunctionError("ORA-01722: invalid number");
    ResultText(c, FormatNumberWithMask(number, mask));
}

// Clears the fields below the unit: 2024-03-15 10:20:30 gives 2024-03-01 00:00:00 for MM and
// 2024-03-15 10:00:00 for HH24. The names are compared in upper case, so the caller converts the
// unit first.
DateFields TruncateDate(DateFields d, const std::string& unit) {
    if (unit == "DD" || unit == "DDD" || unit == "J") {
        d.hour = d.minute = d.second = 0;
    } else if (unit == "MM" || unit == "MON" || unit == "MONTH" || unit == "RM") {
        d = {d.year, d.month, 1, 0, 0, 0};
    } else if (unit == "YYYY" || unit == "YYY" || unit == "YY" || unit == "Y" || unit == "YEAR" ||
               unit == "SYYYY" || unit == "RRRR" || unit == "RR") {
        d = {d.year, 1, 1, 0, 0, 0};
    } else if (unit == "HH" || unit == "HH12" || unit == "HH24") {
        d.minute = d.second = 0;
    } else if (unit == "MI") {
        d.second = 0;
    } else {
        throw FunctionError("ORA-01898: too many precision specifiers");
    }
    return d;
}

// TRUNC(date [, unit]) or TRUNC(number [, decimals]), told apart by the value.
void Trunc(sqlite3_context* c, int n, sqlite3_value** a) {
    if (IsNullValue(a[0]) || (n > 1 && IsNullValue(a[1]))) return sqlite3_result_null(c);
    DateFields d;
    if (sqlite3_value_type(a[0]) == SQLITE_TEXT && ParseDateText(*ValueText(a[0]), d))
        return ResultText(c, FormatDateText(TruncateDate(d, n > 1 ? UpperCase(*ValueText(a[1])) : "DD")));
    const double value = *ValueNumber(a[0]);
    // A fractional count loses its fraction, and a negative one truncates to the left of the
    // point: with -2, 1234 is scaled to 12.34, cut to 12 and multiplied back to 1200.
    const double decimals = n > 1 ? std::trunc(*ValueNumber(a[1])) : 0;
    const double factor = std::pow(10.0, std::fabs(decimals)); // exact for the powers that matter
    // Scaling can leave 1.15 * 100 at 114.99999...; round away that noise before truncating.
    const double scaled = decimals >= 0 ? value * factor : value / factor;
    // The tolerance grows with the scaled value. For 1.159 and 2 decimals, 115.9 is 0.1 away from
    // 116, far outside it, so the cut to 115 stands and the result is 1.15.
    const double nearest = std::round(scaled);
    const double whole =
        std::fabs(scaled - nearest) < 1e-9 * std::max(1.0, std::fabs(scaled)) ? nearest : std::trunc(scaled);
    ResultNumber(c, decimals >= 0 ? whole / factor : whole * factor);
}

void ToNumber(sqlite3_context* c, int, sqlite3_value** a) {
    const auto value = ValueNumber(a[0]);
    if (!value) return sqlite3_result_null(c);
    ResultNumber(c, *value);
}

} // namespace

void RegisterDateFunctions(sqlite3* db) {
    CreateFunction(db, "SYSDATE", 0, false, Guarded<Sysdate>);
    // SQLite picks a function by name and argument count, so the optional second argument needs a
    // registration of its own.
    for (int n = 1; n <= 2; ++n) {
        CreateFunction(db, "TO_DATE", n, false, Guarded<ToDate>); // defaults read the clock
        CreateFunction(db, "TO_CHAR", n, true, Guarded<ToChar>);
        CreateFunction(db, "TRUNC", n, true, Guarded<Trunc>);
    }
    CreateFunction(db, "TO_NUMBER", 1, true, Guarded<ToNumber>);
}

} // namespace oracle
