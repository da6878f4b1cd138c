/*
 * Converts between TDateTime, a number of days, and the stored date text.
 */
#include "OracleDateText.h"

#include "OracleValues.h"
#include <cmath>

namespace oracle {

std::string_view DateTimeToText(TDateTime value, char (&buffer)[40]) {
    // Rounding comes before the split into fields, so 23:59:59.7 carries into the next day.
    return FormatDateText(SecondsToDate(static_cast<int64_t>(std::llround(value.Value * 86400.0))), buffer);
}

std::string DateTimeToText(TDateTime value) {
    char buffer[40];
    return std::string(DateTimeToText(value, buffer));
}

bool TextToDateTime(std::string_view text, TDateTime& out) {
    DateFields d;
    // On failure `out` is left untouched.
    if (!ParseDateText(text, d)) return false;
    out = EncodeDateTime(d.year, d.month, d.day, d.hour, d.minute, d.second);
    return true;
}

} // namespace oracle
