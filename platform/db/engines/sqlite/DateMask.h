#pragma once
// Oracle date format models ('DD/MM/YYYY HH24:MI:SS', 'YYYYMMDD', ...) for TO_DATE and TO_CHAR.
// Elements: YYYY YYY YY RRRR RR MM DDD DD HH24 HH12 HH MI SS AM PM A.M. P.M. FM FX, punctuation,
// blanks and "quoted text". Month and day names are not supported (ORA-01821).
#include "db/oracle/OracleValues.h"
#include <string_view>

namespace oracle {

// Oracle's lenient reading: any punctuation in the text matches any punctuation in the mask, fields
// may have fewer digits, and a text that ends early leaves the remaining fields at their defaults
// (year and month of `today`, day 1, midnight). Raises FunctionError with Oracle's message.
DateFields ParseDateWithMask(std::string_view text, std::string_view mask, const DateFields& today);
std::string FormatDateWithMask(const DateFields& date, std::string_view mask);

} // namespace oracle
