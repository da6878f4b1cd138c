#pragma once
// Text in the printer's code page. Dot-matrix printers carry code page 850 (multilingual), which
// holds every accented Portuguese letter; the printer is told to use it at the start of a job.
#include <string>
#include <string_view>

// One character as a code page 850 byte; '?' for a control character or one the page lacks.
char Cp850Byte(char32_t c);
std::string Utf8ToCp850(std::string_view text);
