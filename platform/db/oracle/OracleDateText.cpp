#include "OracleDateText.h"

#include "sqlite/OracleValues.h"
#include <cmath>

namespace oracle {

std::string DateTimeToText(TDateTime value) {
    return FormatDateText(SecondsToDate(static_cast<int64_t>(std::llround(value.Value * 86400.0))));
}

bool TextToDateTime(std::string_view text, TDateTime& out) {
    DateFields d;
    if (!ParseDateText(text, d)) return false;
    out = EncodeDateTime(d.year, d.month, d.day, d.hour, d.minute, d.second);
    return true;
}

} // namespace oracle
