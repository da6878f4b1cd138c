#pragma once
// Text to number and date conversions. The Str* forms raise EConvertError with the original wording;
// the TryStr* forms report failure instead.
#include "DateTime.h"
#include <cstdint>
#include <string>
#include <string_view>

bool TryStrToInt64(std::string_view s, int64_t& out);
bool TryStrToInt(std::string_view s, int& out);
int StrToInt(std::string_view s);
int64_t StrToInt64(std::string_view s);
int StrToIntDef(std::string_view s, int def);
bool TryStrToFloat(std::string_view s, double& out); // uses the process decimal separator
double StrToFloat(std::string_view s);
double StrToFloatDef(std::string_view s, double def);
bool TryStrToDate(std::string_view s, TDateTime& out); // in the order of the short date format
TDateTime StrToDate(std::string_view s);
bool TryStrToDateTime(std::string_view s, TDateTime& out);
TDateTime StrToDateTime(std::string_view s);
