#pragma once
// Text as the printed outputs show it: counted as code points (rtl/Utf8.h, a malformed byte
// replaced by U+FFFD), a control character shown as '?' rather than moving the print head or
// breaking a line.
#include "rtl/Utf8.h"

// C0, DEL and C1.
inline bool IsControlCharacter(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}
