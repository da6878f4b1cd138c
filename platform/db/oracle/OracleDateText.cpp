#include "OracleDateText.h"

#include "sqlite/OracleValues.h"
#include <cmath>

namespace oracle {

std::string_view DateTimeToText(TDateTime value, char (&buffer)[40]) {
    return FormatDateText(SecondsToDate(static_cast<int64_t>(std::llround(value.Value * 86400.0))), buffer);
}

std::string DateTimeToText(TDateTime value) {
    char buffer[40];
    return std::string(DateTimeToText(value, buffer));
}

namespace {
// The stored form, "YYYY-MM-DD HH:MM:SS", read digit by digit: a DATE column is read for every row.
bool StoredFormToDateTime(std::string_view s, TDateTime& out) {
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return false;
    const auto number = [s](size_t at, size_t digits, int& value) {
        value = 0;
        for (size_t k = at; k < at + digits; ++k) {
            if (s[k] < '0' || s[k] > '9') return false;
            value = value * 10 + (s[k] - '0');
        }
        return true;
    };
    int year, month, day, hour, minute, second;
    if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day) || !number(11, 2, hour) ||
        !number(14, 2, minute) || !number(17, 2, second))
        return false;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return false;
    out = EncodeDateTime(year, month, day, hour, minute, second);
    return true;
}
} // namespace

bool TextToDateTime(std::string_view text, TDateTime& out) {
    if (StoredFormToDateTime(text, out)) return true;
    DateFields d;
    if (!ParseDateText(text, d)) return false;
    out = EncodeDateTime(d.year, d.month, d.day, d.hour, d.minute, d.second);
    return true;
}

} // namespace oracle
