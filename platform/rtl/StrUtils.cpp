/*
 * Byte-level string helpers for trimming, case mapping, comparison, search and replacement. The
 * Ansi routines go through ChangeCaseUtf8, while SameText and StartsText rest on CompareText and
 * fold only a to z. Case mapping keeps the byte length, which StringReplace depends on. Nothing
 * here keeps state between calls.
 */
#include "StrUtils.h"
#include <algorithm>
#include <cstdint>

std::string TrimLeft(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
    size_t e = s.size();
    while (e > 0 && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return std::string(s.substr(0, e));
}

std::string Trim(std::string_view s) {
    // TrimRight's temporary lives until the whole expression ends, so the view handed to TrimLeft
    // stays valid.
    return TrimLeft(TrimRight(s));
}

std::string UpperCase(std::string_view s) {
    std::string r(s);
    for (auto& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return r;
}

std::string LowerCase(std::string_view s) {
    std::string r(s);
    for (auto& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return r;
}

namespace {
// Latin-1 supplement letters sit in UTF-8 as C3 80..C3 BF; upper case is C3 80..9E (except C3 97 ×),
// lower case C3 A0..BE (except C3 B7 ÷). The pair differs by 0x20 in the second byte.
std::string ChangeCaseUtf8(std::string_view s, bool upper) {
    // The ASCII pass leaves bytes from 80 up alone, so the loop below still finds each C3 pair; é
    // (C3 A9) becomes É (C3 89).
    std::string r = upper ? UpperCase(s) : LowerCase(s);
    for (size_t i = 0; i + 1 < r.size(); ++i) {
        if (static_cast<unsigned char>(r[i]) != 0xC3) continue;
        auto c = static_cast<unsigned char>(r[i + 1]);
        if (upper && c >= 0xA0 && c <= 0xBE && c != 0xB7) r[i + 1] = static_cast<char>(c - 0x20);
        if (!upper && c >= 0x80 && c <= 0x9E && c != 0x97) r[i + 1] = static_cast<char>(c + 0x20);
        ++i;
    }
    return r;
}
} // namespace

std::string AnsiUpperCase(std::string_view s) {
    return ChangeCaseUtf8(s, true);
}
std::string AnsiLowerCase(std::string_view s) {
    return ChangeCaseUtf8(s, false);
}

namespace {
unsigned char AsciiUpper(char c) {
    // Unsigned, so bytes above 7F order after ASCII instead of before it where char is signed.
    const auto u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 32) : u;
}
} // namespace

// Compared in place, byte by byte as upper case: names are compared often (fields, parameters,
// databases) and copying them would cost more than the comparison.
int CompareText(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char ca = AsciiUpper(a[i]), cb = AsciiUpper(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareText(a, b) == 0;
}

int AnsiCompareText(std::string_view a, std::string_view b) {
    const std::string ua = AnsiUpperCase(a), ub = AnsiUpperCase(b);
    return ua < ub ? -1 : (ua > ub ? 1 : 0);
}

int Pos(std::string_view sub, std::string_view s) {
    // An empty search text counts as absent, although find would report a match at 0.
    if (sub.empty()) return 0;
    const auto p = s.find(sub);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

std::string Copy(std::string_view s, int index, int count) {
    // The count is not reduced when index is raised to 1, so Copy("abc", 0, 2) gives "ab"; substr
    // below cuts a count that runs past the end.
    if (index < 1) index = 1;
    if (count <= 0 || static_cast<size_t>(index) > s.size()) return {};
    return std::string(s.substr(static_cast<size_t>(index - 1), static_cast<size_t>(count)));
}

std::string StringReplace(std::string_view s, std::string_view from, std::string_view to,
                          ReplaceFlags flags) {
    if (from.empty()) return std::string(s);
    const bool all = static_cast<int>(flags) & 1;
    const bool ignoreCase = static_cast<int>(flags) & 2;
    // Search in folded copies but cut from s: positions agree because folding keeps lengths, and
    // unmatched text keeps its case.
    const std::string hay = ignoreCase ? AnsiUpperCase(s) : std::string(s);
    const std::string needle = ignoreCase ? AnsiUpperCase(from) : std::string(from);
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t p = hay.find(needle, start);
        if (p == std::string::npos) break;
        out.append(s.substr(start, p - start));
        out.append(to);
        // Go on after the match, so matches do not overlap and inserted text is not searched:
        // replacing "aa" by "b" in "aaa" gives "ba".
        start = p + needle.size();
        if (!all) break;
    }
    out.append(s.substr(start));
    return out;
}

std::string IntToStr(long long v) {
    return std::to_string(v);
}

std::string QuotedStr(std::string_view s, char quote) {
    std::string r(1, quote);
    for (char c : s) {
        r += c;
        // An inner quote is doubled: it's becomes 'it''s'.
        if (c == quote) r += c;
    }
    r += quote;
    return r;
}

bool StartsText(std::string_view prefix, std::string_view s) {
    return s.size() >= prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
}
