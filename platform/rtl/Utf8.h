#pragma once
// UTF-8 text as code points. A malformed byte counts as one character: taken as the code point of
// its value (a stray Latin-1 letter stays that letter when edited), or replaced by U+FFFD (text to
// show or print).
#include <string>
#include <string_view>

enum class TMalformedUtf8 { KeepByte, Replace };

std::u32string Utf8Decode(std::string_view s, TMalformedUtf8 malformed = TMalformedUtf8::KeepByte);
std::string Utf8Encode(char32_t ch);
std::string Utf8Encode(std::u32string_view s);
int Utf8Length(std::string_view s); // code points, a malformed byte counting as one
