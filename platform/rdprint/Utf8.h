#pragma once
// UTF-8 as the print outputs need it: characters counted as code points, and text made safe to
// draw (a malformed byte counts as one character and shows as U+FFFD).
#include <string>
#include <string_view>
#include <vector>

std::vector<char32_t> DecodeUtf8(std::string_view text);
int Utf8Length(std::string_view text);
std::string EncodeUtf8(const std::vector<char32_t>& codePoints);

// Control characters (C0, DEL, C1) would move the print head or break a line: they become '?'.
bool IsControlCharacter(char32_t c);
