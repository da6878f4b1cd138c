#pragma once
// Number and date formatting with the process format settings.
#include "DateTime.h"
#include <string>
#include <string_view>

// Masks: '0' digit, '#' optional digit, '.' decimal point, ',' thousands separators, other text
// literal (quoted with ' or " when it holds mask characters), up to three ';' sections.
std::string FormatFloat(std::string_view mask, double value);
std::string FloatToStr(double value); // general format, 15 significant digits
std::string FormatDateTime(std::string_view format, TDateTime dt);
std::string DateToStr(TDateTime dt);
std::string TimeToStr(TDateTime dt);
std::string DateTimeToStr(TDateTime dt); // time left out at midnight
