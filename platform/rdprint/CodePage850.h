#pragma once
// Text in the printer's code page. Dot-matrix printers carry code page 850 (multilingual), which
// holds every accented Portuguese letter; the printer is told to use it at the start of a job.
#include <string>
#include <string_view>

// One character as a code page 850 byte; '?' for a control character or one the page lacks.
char Cp850Byte(char32_t c);
std::string Utf8ToCp850(std::string_view text);
// Appends at most `limit` characters of UTF-8 text as code page 850 bytes, in one pass (a malformed
// byte counts as one character and prints as '?'); returns how many it appended.
size_t AppendCp850(std::string& out, std::string_view text, size_t limit);
