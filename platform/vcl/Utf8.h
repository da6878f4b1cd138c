#pragma once
// UTF-8 <-> code points for the text controls (positions count characters, not bytes).
#include <string>
#include <string_view>

std::u32string Utf8Decode(std::string_view s); // invalid bytes are taken as they stand
std::string Utf8Encode(std::u32string_view s);
std::string Utf8Encode(char32_t ch);
