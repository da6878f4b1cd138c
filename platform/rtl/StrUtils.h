#pragma once
// String routines with the class library's semantics: 1-based positions, ASCII-only UpperCase,
// Trim removing every character up to the blank (control characters included).
#include <string>
#include <string_view>

std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
std::string UpperCase(std::string_view s);     // letters a to z only
std::string LowerCase(std::string_view s);     // letters A to Z only
std::string AnsiUpperCase(std::string_view s); // also accented Latin letters (UTF-8)
std::string AnsiLowerCase(std::string_view s);
bool SameText(std::string_view a, std::string_view b); // ASCII case-insensitive
int CompareText(std::string_view a, std::string_view b);
int AnsiCompareText(std::string_view a, std::string_view b);
int Pos(std::string_view sub, std::string_view s);          // 1-based, 0 when absent
std::string Copy(std::string_view s, int index, int count); // 1-based
enum class ReplaceFlags { First = 0, All = 1, IgnoreCase = 2, AllIgnoreCase = 3 };
std::string StringReplace(std::string_view s, std::string_view from, std::string_view to,
                          ReplaceFlags flags = ReplaceFlags::All);
std::string IntToStr(long long v);
std::string QuotedStr(std::string_view s, char quote = '\'');
bool StartsText(std::string_view prefix, std::string_view s);
