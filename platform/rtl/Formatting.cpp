/*
 * Turns numbers and date-times into text under masks, reading the separators from FormatSettings
 * at each call. FormatFloat picks a mask section by sign or zero, ParseMask turns it into digit
 * counts and literals, and RoundedDigits supplies the decimal digits, which are then trimmed,
 * padded and grouped. FormatDateTime decodes the value once and walks its format letter by letter.
 * DateToStr, TimeToStr and DateTimeToStr call it with the process formats, and the letter c leads
 * back to DateTimeToStr.
 */
#include "Formatting.h"
#include "FormatSettings.h"
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Quotes stay in the section text because ParseMask reads them again; a ';' inside quotes does not
// split. An empty mask yields one empty section, so sections[0] exists.
std::vector<std::string> SplitSections(std::string_view mask) {
    std::vector<std::string> sections(1);
    char quote = 0;
    for (char c : mask) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

// What one section asks for: decMin and decMax bound the decimals shown, intMin is the least
// number of integer digits. "#,##0.0#" gives intMin 1, decMin 1, decMax 2 and thousands.
struct ParsedMask {
    std::string prefix, suffix;
    int intMin = 0;
    int decMin = 0, decMax = 0;
    bool thousands = false;
    bool hasDigits = false;
};

ParsedMask ParseMask(std::string_view m) {
    ParsedMask p;
    bool inDigits = false, afterDigits = false, afterPoint = false;
    char quote = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        const char c = m[i];
        std::string& lit = afterDigits ? p.suffix : p.prefix;
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                lit += c;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            // A literal after the number has begun ends it for good; later mask characters land in
            // the suffix as plain text.
            if (inDigits) afterDigits = true;
            continue;
        }
        const bool digitChar = c == '0' || c == '#' || c == '.' || c == ',';
        if (digitChar && !afterDigits) {
            inDigits = true;
            if (c == '.') {
                if (afterPoint) continue;
                afterPoint = true;
            } else if (c == ',') {
                p.thousands = true;
            } else {
                p.hasDigits = true;
                if (afterPoint) {
                    ++p.decMax;
                    if (c == '0') p.decMin = p.decMax;
                } else if (c == '0') {
                    ++p.intMin;
                }
            }
            continue;
        }
        if (inDigits) afterDigits = true;
        (afterDigits ? p.suffix : p.prefix) += c;
    }
    return p;
}

// Decimal digits of |value| rounded half away from zero at `decimals` places, taken from the
// 17 significant digits of the binary value (as the original does through its extended type).
std::string RoundedDigits(double value, int decimals, std::string& intPart) {
    char buf[64];
    // As printf's "%.16e" writes it (both round correctly), without the locale and format parsing.
    *std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific, 16).ptr = '\0';
    // buf: d.dddddddddddddddde[+-]XX
    std::string mant;
    mant += buf[0];
    int i = 2;
    while (buf[i] != 'e')
        mant += buf[i++];
    const int exp = std::atoi(buf + i + 1);
    // Place the point: digits before the point = exp + 1.
    int pointPos = exp + 1;
    std::string digits = mant;
    // Below 1, zeros are added so that one digit stands before the point: 0.05 has exponent -2, so
    // "50..." becomes "0050..." with the point after the first zero.
    if (pointPos <= 0) {
        digits = std::string(static_cast<size_t>(-pointPos) + 1, '0') + digits;
        pointPos = 1;
    }
    // Pad so that digits[keep], the first dropped digit, exists for large values or many decimals.
    while (static_cast<int>(digits.size()) < pointPos + decimals + 1)
        digits += '0';
    const size_t keep = static_cast<size_t>(pointPos + decimals);
    const bool roundUp = digits[keep] >= '5';
    digits.resize(keep);
    if (roundUp) {
        int k = static_cast<int>(keep) - 1;
        // Carry through nines. 9.96 at one decimal keeps "99", which turns to "00", gains a
        // leading 1 and yields "10" and "0".
        while (k >= 0 && digits[static_cast<size_t>(k)] == '9')
            digits[static_cast<size_t>(k--)] = '0';
        if (k < 0) {
            digits.insert(digits.begin(), '1');
            ++pointPos;
        } else {
            ++digits[static_cast<size_t>(k)];
        }
    }
    intPart = digits.substr(0, static_cast<size_t>(pointPos));
    return digits.substr(static_cast<size_t>(pointPos));
}

} // namespace

std::string FormatFloat(std::string_view mask, double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    const auto sections = SplitSections(mask);
    std::string section = sections[0];
    bool signInSection = false;
    // A negative section supplies its own sign, so -1.5 under "0.00;(0.00)" gives "(1,50)" with
    // the default separators. A missing or empty section falls back to the first, with a minus.
    if (value < 0 && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        signInSection = true;
    } else if (value == 0 && sections.size() >= 3 && !sections[2].empty()) {
        // Zero is tested before rounding: 0.001 stays with the first section even when it prints
        // as "0,00".
        section = sections[2];
    }
    const ParsedMask p = ParseMask(section);
    // Without a 0 or # there is nowhere to put the number, so only the literals come out, with no
    // minus.
    if (!p.hasDigits) return p.prefix + p.suffix;

    std::string intPart;
    std::string frac = RoundedDigits(value, p.decMax, intPart);
    // Optional decimals lose their trailing zeros down to decMin: 1.5 under "0.0##" goes from
    // "500" to "5".
    while (static_cast<int>(frac.size()) > p.decMin && !frac.empty() && frac.back() == '0')
        frac.pop_back();
    // Leading zeros go first and intMin puts back what the mask demands, so 0.5 under "#.00"
    // prints ",50".
    size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "" : intPart.substr(nz);
    while (static_cast<int>(intPart.size()) < p.intMin)
        intPart.insert(intPart.begin(), '0');
    // A separator goes where a multiple of three digits remains: "1234567" gets one before the 2
    // and one before the 5. A NUL separator turns grouping off.
    if (p.thousands && FormatSettings.ThousandSeparator) {
        std::string grouped;
        const int n = static_cast<int>(intPart.size());
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) grouped += FormatSettings.ThousandSeparator;
            grouped += intPart[static_cast<size_t>(i)];
        }
        intPart = grouped;
    }
    // Judged on the rounded digits, so -0.001 under "0.00" prints "0,00" without a minus.
    const bool isZero = intPart.find_first_not_of("0.,") == std::string::npos &&
                        frac.find_first_not_of('0') == std::string::npos;
    std::string out;
    if (value < 0 && !signInSection && !isZero) out += '-';
    out += p.prefix + intPart;
    if (!frac.empty()) out += FormatSettings.DecimalSeparator + frac;
    out += p.suffix;
    return out;
}

std::string FloatToStr(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15G", value);
    std::string s = buf;
    for (auto& c : s)
        if (c == '.') c = FormatSettings.DecimalSeparator;
    // "1.5E+20" -> "1,5E20", as the original writes exponents without '+' and leading zeros.
    const auto e = s.find('E');
    if (e != std::string::npos) {
        std::string mant = s.substr(0, e);
        std::string ex = s.substr(e + 1);
        bool neg = ex[0] == '-';
        ex = ex.substr(1);
        ex.erase(0, std::min(ex.find_first_not_of('0'), ex.size() - 1));
        s = mant + "E" + (neg ? "-" : "") + ex;
    }
    return s;
}

std::string FormatDateTime(std::string_view fmt, TDateTime dt) {
    const DateParts p = DecodeDateTime(dt);
    std::string out;
    auto two = [](int v) {
        char b[8];
        std::snprintf(b, sizeof b, "%02d", v);
        return std::string(b);
    };
    // Makes 'm' mean minutes after an hour, as in "hh:mm". Only h sets it; d, y and m clear it,
    // and the rest leave it alone.
    bool lastWasHour = false;
    size_t i = 0;
    auto run = [&](char c) {
        size_t n = 0;
        while (i + n < fmt.size() && (fmt[i + n] | 0x20) == c)
            ++n;
        return n;
    };
    while (i < fmt.size()) {
        const char c = fmt[i];
        const char lc = static_cast<char>(c | 0x20);
        if (c == '\'' || c == '"') {
            size_t j = fmt.find(c, i + 1);
            // An unclosed quote takes the rest of the format; i then ends one past the size, which
            // stops the loop.
            if (j == std::string_view::npos) j = fmt.size();
            out.append(fmt.substr(i + 1, j - i - 1));
            i = j + 1;
            continue;
        }
        if (c == '/') {
            out += FormatSettings.DateSeparator;
            ++i;
            continue;
        }
        if (c == ':') {
            out += FormatSettings.TimeSeparator;
            ++i;
            continue;
        }
        if (lc == 'd') {
            const size_t n = run('d');
            // Five or more stand for the short date, so ShortDateFormat must not hold such a run
            // itself, or the calls would never end.
            if (n >= 5)
                out += FormatDateTime(FormatSettings.ShortDateFormat, dt);
            else
                out += n == 1 ? std::to_string(p.Day) : two(p.Day);
            i += n;
            lastWasHour = false;
            continue;
        }
        if (lc == 'y') {
            const size_t n = run('y');
            if (n <= 2)
                out += two(p.Year % 100);
            else {
                char b[8];
                std::snprintf(b, sizeof b, "%04d", p.Year);
                out += b;
            }
            i += n;
            lastWasHour = false;
            continue;
        }
        if (lc == 'm') {
            const size_t n = run('m');
            const int v = lastWasHour ? p.Minute : p.Month;
            out += n == 1 ? std::to_string(v) : two(v);
            i += n;
            lastWasHour = false;
            continue;
        }
        if (lc == 'h') {
            const size_t n = run('h');
            out += n == 1 ? std::to_string(p.Hour) : two(p.Hour);
            i += n;
            lastWasHour = true;
            continue;
        }
        if (lc == 'n') {
            const size_t n = run('n');
            out += n == 1 ? std::to_string(p.Minute) : two(p.Minute);
            i += n;
            continue;
        }
        if (lc == 's') {
            const size_t n = run('s');
            out += n == 1 ? std::to_string(p.Second) : two(p.Second);
            i += n;
            continue;
        }
        if (lc == 'z') {
            const size_t n = run('z');
            char b[8];
            std::snprintf(b, sizeof b, n >= 3 ? "%03d" : "%d", p.MSec);
            out += b;
            i += n;
            continue;
        }
        if (lc == 'c') {
            // Expands through both process formats, so neither may contain an unquoted c.
            out += DateTimeToStr(dt);
            ++i;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

std::string DateToStr(TDateTime dt) {
    return FormatDateTime(FormatSettings.ShortDateFormat, dt);
}
std::string TimeToStr(TDateTime dt) {
    return FormatDateTime(FormatSettings.LongTimeFormat, dt);
}

std::string DateTimeToStr(TDateTime dt) {
    const double frac = dt.Value - std::floor(dt.Value);
    std::string s = DateToStr(dt);
    // Rounded to milliseconds, so a fraction under half a millisecond counts as midnight and
    // prints no time.
    if (std::round(frac * 86400000.0) != 0) s += " " + TimeToStr(dt);
    return s;
}
