#pragma once
// Text made safe for the print outputs: counted as code points (rtl/Utf8.h, a malformed byte
// replaced by U+FFFD), and without control characters.
#include "render/DrawnText.h"
#include <string>
#include <string_view>

// Text for a terminal or a tab-separated line, where a control character would act instead of
// showing: a backslash, TAB, CR and LF become \\, \t, \r and \n; every other control character
// becomes \x and its code point in two hexadecimal digits; a malformed byte becomes U+FFFD.
std::string EscapeControlCharacters(std::string_view text);
