#pragma once
// DATE values as the embedded database keeps them: the text "YYYY-MM-DD HH:MM:SS". The data layer
// binds a TDateTime parameter with DateTimeToText and reads a DATE column with TextToDateTime.
#include "rtl/DateTime.h"
#include <string>
#include <string_view>

namespace oracle {

std::string DateTimeToText(TDateTime value); // rounded to the second, the precision of Oracle's DATE
std::string_view DateTimeToText(TDateTime value, char (&buffer)[40]); // the same, written into buffer
// Accepts the stored form, also "YYYY-MM-DD", "YYYY-MM-DD HH:MM", a 'T' separator and fractions of a
// second; false for any other text.
bool TextToDateTime(std::string_view text, TDateTime& out);

} // namespace oracle
