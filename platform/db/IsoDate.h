#pragma once
// The text form in which the embedded engine keeps dates: "YYYY-MM-DD HH:MM:SS".
#include "rtl/DateTime.h"
#include <string>
#include <string_view>

std::string FormatIsoDateTime(TDateTime dt);
bool TryParseIsoDateTime(std::string_view s, TDateTime& out); // also "YYYY-MM-DD"
