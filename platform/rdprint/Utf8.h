#pragma once
// Text made safe for the print outputs: counted as code points (rtl/Utf8.h, a malformed byte
// replaced by U+FFFD), and without control characters.
#include "rtl/Utf8.h"

// Control characters (C0, DEL, C1) would move the print head or break a line: they become '?'.
bool IsControlCharacter(char32_t c);
