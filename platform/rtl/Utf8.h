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
// The character at s[i] (i < s.size()); `length` is the bytes it takes, 0 when the byte is
// malformed (the byte's value is returned then). For conversions done in one pass.
char32_t DecodeOne(std::string_view s, size_t i, size_t& length);
