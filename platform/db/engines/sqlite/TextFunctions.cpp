// NVL, NVL2, DECODE, SUBSTR, INSTR, UPPER, LOWER, LPAD, RPAD, TRIM, LTRIM, RTRIM, REPLACE, the ||
// operator (ORA_CONCAT) and LIKE, with Oracle's semantics: the empty text is NULL, positions count
// UTF-8 characters, LIKE is case-sensitive.
#include "Builtins.h"
#include "rtl/StrUtils.h"
#include <algorithm>
#include <cmath>

namespace oracle {

namespace {

using Chars = std::vector<std::string_view>;

// Characters `from` up to but not including `to`. A `to` past the end stops at the last character,
// and an empty range gives empty text, which ResultText turns into NULL.
std::string Join(const Chars& chars, size_t from, size_t to) {
    std::string r;
    for (size_t i = from; i < to && i < chars.size(); ++i)
        r.append(chars[i]);
    return r;
}

// An integer argument, truncated as Oracle does and kept within any text's reach; nullopt for NULL.
std::optional<long long> IntArg(sqlite3_value* v) {
    const auto d = ValueNumber(v);
    if (!d) return std::nullopt;
    // Truncation is towards zero: 2.9 gives 2 and -2.9 gives -2. The clamp comes before the cast,
    // so a huge number cannot overflow it, and callers can still add a text's size to the result.
    return static_cast<long long>(std::clamp(std::trunc(*d), -1e15, 1e15));
}

// The longest text LPAD and RPAD build (Oracle's limit for VARCHAR2 in PL/SQL).
constexpr long long MaxPaddedLength = 32767;

void Nvl(sqlite3_context* c, int, sqlite3_value** a) {
    // The chosen argument is passed on as it is, so its type survives: NVL(5, 'x') stays an
    // INTEGER.
    sqlite3_result_value(c, IsNullValue(a[0]) ? a[1] : a[0]);
}

void Nvl2(sqlite3_context* c, int, sqlite3_value** a) {
    sqlite3_result_value(c, IsNullValue(a[0]) ? a[2] : a[1]);
}

bool IsNumeric(sqlite3_value* v) {
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// DECODE's comparison: NULL matches NULL; a number and a numeric text compare as numbers.
bool DecodeMatches(sqlite3_value* a, sqlite3_value* b) {
    const bool nullA = IsNullValue(a), nullB = IsNullValue(b);
    // Past this line neither side is NULL or empty, so the ValueText results below can be
    // dereferenced.
    if (nullA || nullB) return nullA && nullB;
    if (IsNumeric(a) || IsNumeric(b)) {
        double x = 0, y = 0;
        const auto ta = ValueText(a), tb = ValueText(b);
        // One numeric side makes the comparison numeric: 1 matches the text '1.0'. Text that is no
        // number is simply no match here, where ValueNumber would raise ORA-01722.
        if (IsNumeric(a))
            x = sqlite3_value_double(a);
        else if (!ParseNumber(*ta, x))
            return false;
        if (IsNumeric(b))
            y = sqlite3_value_double(b);
        else if (!ParseNumber(*tb, y))
            return false;
        // Two INTEGERs are compared as 64-bit values, because neighbours beyond 2^53 can round to
        // the same double and would look equal.
        if (sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER)
            return sqlite3_value_int64(a) == sqlite3_value_int64(b);
        return x == y;
    }
    return *ValueText(a) == *ValueText(b);
}

// Arguments are the expression, then search and result pairs, then perhaps a default. With n = 4
// the loop tests a[1], stops at i = 3, and a[3] is the default; with n = 5 it tests a[1] and a[3],
// ends at i = 5, and no match gives NULL. The first match wins.
void Decode(sqlite3_context* c, int n, sqlite3_value** a) {
    if (n < 3) throw FunctionError("ORA-00938: not enough arguments for function");
    int i = 1;
    for (; i + 1 < n; i += 2)
        if (DecodeMatches(a[0], a[i])) return sqlite3_result_value(c, a[i + 1]);
    if (i < n) return sqlite3_result_value(c, a[i]); // the default
    sqlite3_result_null(c);
}

void Substr(sqlite3_context* c, int n, sqlite3_value** a) {
    const auto text = ValueText(a[0]);
    const auto start = IntArg(a[1]);
    // The -1 only stands for a missing length and is never used as one: the tests and the end
    // below look at n first.
    const auto length = n > 2 ? IntArg(a[2]) : std::optional<long long>(-1);
    if (!text || !start || !length || (n > 2 && *length < 1)) return sqlite3_result_null(c);
    const Chars chars = Utf8Chars(*text);
    const long long size = static_cast<long long>(chars.size());
    long long from = *start == 0 ? 1 : *start;
    // A negative start counts from the end. SUBSTR('ABCDE', -3, 2) gives from = -3 + 6 = 3 and to
    // = min(5, 2 + 2) = 4, so characters 3 and 4, 'CD', are returned. A start before the first
    // character gives NULL; it is not moved up to 1.
    if (from < 0) from += size + 1;
    if (from < 1 || from > size) return sqlite3_result_null(c);
    const long long to = n > 2 ? std::min(size, from - 1 + *length) : size;
    ResultText(c, Join(chars, static_cast<size_t>(from - 1), static_cast<size_t>(to)));
}

bool MatchesAt(const Chars& text, const Chars& sub, size_t at) {
    // Rejects a `sub` that would run past the end, so Instr may try every position up to the last
    // character without a bound of its own.
    if (at + sub.size() > text.size()) return false;
    for (size_t k = 0; k < sub.size(); ++k)
        if (text[at + k] != sub[k]) return false;
    return true;
}

// INSTR(text, sub [, position [, occurrence]]): a negative position searches backwards from the end.
void Instr(sqlite3_context* c, int n, sqlite3_value** a) {
    const auto text = ValueText(a[0]), sub = ValueText(a[1]);
    const auto position = n > 2 ? IntArg(a[2]) : std::optional<long long>(1);
    const auto occurrence = n > 3 ? IntArg(a[3]) : std::optional<long long>(1);
    // NULL arguments are dealt with before the range check, so a NULL text with occurrence 0 gives
    // NULL and no error.
    if (!text || !sub || !position || !occurrence) return sqlite3_result_null(c);
    if (*occurrence < 1)
        throw FunctionError("ORA-01428: argument '" + std::to_string(*occurrence) + "' is out of range");
    if (*position == 0) return sqlite3_result_int(c, 0);
    const Chars t = Utf8Chars(*text), s = Utf8Chars(*sub);
    const long long size = static_cast<long long>(t.size());
    long long found = 0;
    if (*position > 0) {
        // The search moves on one character after a match, so overlapping matches count:
        // INSTR('AAA', 'AA', 1, 2) is 2. A position past the end skips the loop and gives 0.
        for (long long i = *position - 1; i < size; ++i)
            if (MatchesAt(t, s, static_cast<size_t>(i)) && ++found == *occurrence)
                return sqlite3_result_int64(c, i + 1);
    } else {
        // Position -1 starts at the last character. For INSTR('ABAB', 'AB', -1) i = 3 does not
        // fit, i = 2 matches, and the result is 3, still counted from the front. A position
        // further back than the text is long makes i negative at once, giving 0.
        for (long long i = size + *position; i >= 0; --i)
            if (MatchesAt(t, s, static_cast<size_t>(i)) && ++found == *occurrence)
                return sqlite3_result_int64(c, i + 1);
    }
    sqlite3_result_int(c, 0);
}

void Upper(sqlite3_context* c, int, sqlite3_value** a) {
    const auto text = ValueText(a[0]);
    if (!text) return sqlite3_result_null(c);
    ResultText(c, AnsiUpperCase(*text));
}

void Lower(sqlite3_context* c, int, sqlite3_value** a) {
    const auto text = ValueText(a[0]);
    if (!text) return sqlite3_result_null(c);
    ResultText(c, AnsiLowerCase(*text));
}

// Shared by LPAD and RPAD. The width counts characters, not bytes, and is also a limit: a text
// already that long is cut to its first `w` characters, whichever side is padded.
void Pad(sqlite3_context* c, int n, sqlite3_value** a, bool left) {
    const auto text = ValueText(a[0]);
    const auto width = IntArg(a[1]);
    const auto fill = n > 2 ? ValueText(a[2]) : std::optional<std::string>(" ");
    if (!text || !width || !fill || *width < 1) return sqlite3_result_null(c);
    const Chars chars = Utf8Chars(*text), pad = Utf8Chars(*fill);
    const size_t w = static_cast<size_t>(std::min(*width, MaxPaddedLength));
    if (chars.size() >= w) return ResultText(c, Join(chars, 0, w));
    std::string padding;
    // The fill repeats from its first character and may stop partway: LPAD('7', 4, 'ab') needs 3
    // characters and gives 'aba7'. An empty fill has already returned NULL above, which keeps the
    // modulo from dividing by zero.
    for (size_t k = 0; k < w - chars.size(); ++k)
        padding.append(pad[k % pad.size()]);
    ResultText(c, left ? padding + *text : *text + padding);
}
void Lpad(sqlite3_context* c, int n, sqlite3_value** a) {
    Pad(c, n, a, true);
}
void Rpad(sqlite3_context* c, int n, sqlite3_value** a) {
    Pad(c, n, a, false);
}

// The second argument is a set of characters, not a prefix or suffix: LTRIM('xyxA', 'xy') gives
// 'A'. An empty set is NULL and makes the result NULL.
void Trim(sqlite3_context* c, int n, sqlite3_value** a, bool leading, bool trailing) {
    const auto text = ValueText(a[0]);
    const auto set = n > 1 ? ValueText(a[1]) : std::optional<std::string>(" ");
    if (!text || !set) return sqlite3_result_null(c);
    const Chars chars = Utf8Chars(*text), trimmed = Utf8Chars(*set);
    const auto inSet = [&](std::string_view ch) {
        for (auto t : trimmed)
            if (t == ch) return true;
        return false;
    };
    // [b, e) is what remains. Testing b < e in both loops stops them from crossing when every
    // character is in the set; the empty range then becomes NULL.
    size_t b = 0, e = chars.size();
    while (leading && b < e && inSet(chars[b]))
        ++b;
    while (trailing && e > b && inSet(chars[e - 1]))
        --e;
    ResultText(c, Join(chars, b, e));
}
void TrimBoth(sqlite3_context* c, int n, sqlite3_value** a) {
    Trim(c, n, a, true, true);
}
void Ltrim(sqlite3_context* c, int n, sqlite3_value** a) {
    Trim(c, n, a, true, false);
}
void Rtrim(sqlite3_context* c, int n, sqlite3_value** a) {
    Trim(c, n, a, false, true);
}

// REPLACE(text, from [, to]): without `to` (or with NULL) the occurrences are removed.
void Replace(sqlite3_context* c, int n, sqlite3_value** a) {
    const auto text = ValueText(a[0]), from = ValueText(a[1]);
    const auto to = n > 2 ? ValueText(a[2]) : std::nullopt;
    if (!text) return sqlite3_result_null(c);
    // Nothing to look for leaves the text unchanged, whatever `to` is.
    if (!from) return ResultText(c, *text);
    ResultText(c, StringReplace(*text, *from, to.value_or("")));
}

// The || operator: NULL reads as empty text, an empty result is NULL.
void Concat(sqlite3_context* c, int n, sqlite3_value** a) {
    std::string r;
    for (int i = 0; i < n; ++i)
        if (const auto text = ValueText(a[i])) r += *text;
    ResultText(c, r);
}

// One step of a LIKE pattern: any run of characters, exactly one, or the character `ch`. `ch` is a
// view into the pattern's text, which must outlive the items; it is empty for the other two kinds.
struct PatternItem {
    enum Kind { Any, One, Literal } kind;
    std::string_view ch;
};

std::vector<PatternItem> ParsePattern(const Chars& pattern, const std::optional<std::string>& escape) {
    std::vector<PatternItem> items;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // The escape is tested before the wildcards, so an escape that is itself % or _ works as
        // the escape. With escape '!', 'a!_b' becomes the literals a, _ and b; the ++i below
        // consumes the escaped character.
        if (escape && pattern[i] == *escape) {
            if (i + 1 >= pattern.size() ||
                (pattern[i + 1] != "%" && pattern[i + 1] != "_" && pattern[i + 1] != *escape))
                throw FunctionError("ORA-01424: missing or illegal character following the escape character");
            items.push_back({PatternItem::Literal, pattern[++i]});
        } else if (pattern[i] == "%") {
            items.push_back({PatternItem::Any, {}});
        } else if (pattern[i] == "_") {
            items.push_back({PatternItem::One, {}});
        } else {
            items.push_back({PatternItem::Literal, pattern[i]});
        }
    }
    return items;
}

// Matches without recursion, keeping only the latest % (`star`) and the text position its run ends
// at (`mark`). For 'abcb' against '%b', the b at index 1 matches but text is left over, so the run
// grows until the b at index 3 ends both.
bool LikeMatch(const Chars& text, const std::vector<PatternItem>& pattern) {
    size_t t = 0, p = 0, star = std::string::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p].kind == PatternItem::One ||
                                   (pattern[p].kind == PatternItem::Literal && pattern[p].ch == text[t]))) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p].kind == PatternItem::Any) {
            star = p++;
            mark = t;
        } else if (star != std::string::npos) {
            // On a mismatch the latest % takes in one more character and the rest of the pattern
            // is tried again from there. Earlier ones need no retry, since their shortest match
            // leaves the most text to the later items.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    // Once the text is used up, only % items may remain, as they also match nothing.
    while (p < pattern.size() && pattern[p].kind == PatternItem::Any)
        ++p;
    return p == pattern.size();
}

// like(pattern, text [, escape]) implements "text LIKE pattern [ESCAPE e]", case-sensitive.
void Like(sqlite3_context* c, int n, sqlite3_value** a) {
    const auto pattern = ValueText(a[0]), text = ValueText(a[1]);
    std::optional<std::string> escape;
    if (n > 2) {
        escape = ValueText(a[2]);
        // A NULL escape makes the result NULL, while an escape of two or more characters is an
        // error, even when the text or pattern is NULL.
        if (!escape) return sqlite3_result_null(c);
        if (Utf8Chars(*escape).size() != 1)
            throw FunctionError("ORA-01425: escape character must be character string of length 1");
    }
    if (!pattern || !text) return sqlite3_result_null(c);
    sqlite3_result_int(c, LikeMatch(Utf8Chars(*text), ParsePattern(Utf8Chars(*pattern), escape)) ? 1 : 0);
}

// CHR(n): the character of code n (a code beyond ASCII as its Unicode character in UTF-8).
void Chr(sqlite3_context* c, int, sqlite3_value** a) {
    const auto code = ValueNumber(a[0]);
    if (!code) return sqlite3_result_null(c);
    const auto n = static_cast<uint32_t>(std::trunc(*code));
    if (*code < 0 || *code > 0x10FFFF || (n >= 0xD800 && n <= 0xDFFF))
        throw FunctionError("ORA-01722: invalid number");
    std::string text;
    // The branches write one to four UTF-8 bytes: the lead byte's high bits tell the length, and
    // each following byte carries six bits. CHR(233) is 0xE9 and becomes C3 A9.
    if (n < 0x80) {
        text += static_cast<char>(n);
    } else if (n < 0x800) {
        text += static_cast<char>(0xC0 | (n >> 6));
        text += static_cast<char>(0x80 | (n & 0x3F));
    } else if (n < 0x10000) {
        text += static_cast<char>(0xE0 | (n >> 12));
        text += static_cast<char>(0x80 | ((n >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (n & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (n >> 18));
        text += static_cast<char>(0x80 | ((n >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((n >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (n & 0x3F));
    }
    sqlite3_result_text(c, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// HEXTORAW('89AB'): the bytes the hexadecimal digits spell.
void HexToRaw(sqlite3_context* c, int, sqlite3_value** a) {
    const auto text = ValueText(a[0]);
    if (!text) return sqlite3_result_null(c);
    const auto digit = [](char ch) {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        throw FunctionError("ORA-01465: invalid hex number");
    };
    if (text->size() % 2 != 0) throw FunctionError("ORA-01465: invalid hex number");
    std::string bytes;
    // Two digits make one byte, the first being the high half: '89' is 8 * 16 + 9 = 137. The even
    // length checked above keeps i + 1 inside the text.
    for (size_t i = 0; i < text->size(); i += 2)
        bytes += static_cast<char>(digit((*text)[i]) * 16 + digit((*text)[i + 1]));
    sqlite3_result_blob(c, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

} // namespace

void RegisterTextFunctions(sqlite3* db) {
    struct Entry {
        const char* name;
        int minArgs, maxArgs;
        SqlFunction function;
    };
    static const Entry entries[] = {
        {"NVL", 2, 2, Guarded<Nvl>},           {"NVL2", 3, 3, Guarded<Nvl2>},
        {"SUBSTR", 2, 3, Guarded<Substr>},     {"INSTR", 2, 4, Guarded<Instr>},
        {"UPPER", 1, 1, Guarded<Upper>},       {"LOWER", 1, 1, Guarded<Lower>},
        {"LPAD", 2, 3, Guarded<Lpad>},         {"RPAD", 2, 3, Guarded<Rpad>},
        {"TRIM", 1, 2, Guarded<TrimBoth>},     {"LTRIM", 1, 2, Guarded<Ltrim>},
        {"RTRIM", 1, 2, Guarded<Rtrim>},       {"REPLACE", 2, 3, Guarded<Replace>},
        {"LIKE", 2, 3, Guarded<Like>},         {"CHR", 1, 1, Guarded<Chr>},
        {"HEXTORAW", 1, 1, Guarded<HexToRaw>},
    };
    // Each allowed argument count is registered separately, so the functions read their required
    // arguments without checking n and test it only for the optional ones.
    for (const Entry& e : entries)
        for (int n = e.minArgs; n <= e.maxArgs; ++n)
            CreateFunction(db, e.name, n, true, e.function);
    // These two are registered with -1, SQLite's mark for any number of arguments, which is why
    // Decode checks its own minimum and Concat loops over n.
    CreateFunction(db, "DECODE", -1, true, Guarded<Decode>);
    CreateFunction(db, "ORA_CONCAT", -1, true, Guarded<Concat>);
}

} // namespace oracle
