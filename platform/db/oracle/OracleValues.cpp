/*
 * Converts between the C++ values an engine hands over and the text Oracle would show or accept.
 * Numbers go through NumberText and ParseNumber; dates travel as DateFields between the stored
 * text, a count of seconds and the server clock. Parsers report bad input by returning false,
 * while the formatting and arithmetic functions trust the fields they are given. The only state
 * read from outside is the clock offset kept by OracleDialect.
 */
#include "OracleValues.h"

#include "OracleDialect.h"
#include "rtl/DateTime.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace oracle {

std::string NumberText(double value) {
    if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "~" : "-~");
    // Catches negative zero too, which "%.0f" would print as "-0".
    if (value == 0) return "0";
    char buf[40];
    // Whole numbers below 1e15 are printed in full; from there on "%.15g" takes over and gives an
    // exponent, so 1e15 becomes "1E+15".
    if (std::trunc(value) == value && std::fabs(value) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return buf;
    }
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3 and leaves as ".3".
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string s = buf;
    if (s.find('e') != std::string::npos) {
        for (char& c : s)
            if (c == 'e') c = 'E';
        return s;
    }
    if (s.rfind("0.", 0) == 0)
        s.erase(0, 1); // Oracle writes .5
    else if (s.rfind("-0.", 0) == 0)
        s.erase(1, 1); // and -.5
    return s;
}

bool ParseNumber(std::string_view text, double& out) {
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ')
        --e;
    // from_chars refuses a leading plus sign, so it is stepped over here.
    if (b < e && text[b] == '+') ++b;
    // Keeps out the words from_chars would read as numbers, such as "inf" and "nan"; "-inf" gets
    // past this test and is stopped by isfinite below.
    if (b == e || !(std::isdigit(static_cast<unsigned char>(text[b])) || text[b] == '.' || text[b] == '-'))
        return false;
    const auto r = std::from_chars(text.data() + b, text.data() + e, out);
    // The whole text must be used up, so "12abc" is no number. `out` may already hold 12 by then:
    // use it only after true.
    return r.ec == std::errc() && r.ptr == text.data() + e && std::isfinite(out);
}

// `month` must be 1 to 12, as it indexes the table unchecked; ParseDateText tests the month before
// calling.
int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return days[month - 1] + (month == 2 && leap ? 1 : 0);
}

namespace {
// Reads exactly `count` digits at `i`; `i` moves only on success, while `out` may be left half
// read.
bool ReadDigits(std::string_view s, size_t& i, size_t count, int& out) {
    if (i + count > s.size()) return false;
    out = 0;
    for (size_t k = 0; k < count; ++k) {
        const char c = s[i + k];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    i += count;
    return true;
}
} // namespace

bool ParseDateText(std::string_view s, DateFields& out) {
    DateFields d;
    size_t i = 0;
    if (!ReadDigits(s, i, 4, d.year) || i >= s.size() || s[i++] != '-' || !ReadDigits(s, i, 2, d.month) ||
        i >= s.size() || s[i++] != '-' || !ReadDigits(s, i, 2, d.day))
        return false;
    if (i < s.size()) {
        if (s[i] != ' ' && s[i] != 'T') return false;
        ++i;
        if (!ReadDigits(s, i, 2, d.hour) || i >= s.size() || s[i++] != ':' || !ReadDigits(s, i, 2, d.minute))
            return false;
        if (i < s.size()) {
            if (s[i++] != ':' || !ReadDigits(s, i, 2, d.second)) return false;
            if (i < s.size() && s[i] == '.') {
                ++i;
                // Fractions are skipped, not rounded: "10:00:59.9" stays at second 59.
                while (i < s.size() && s[i] >= '0' && s[i] <= '9')
                    ++i;
            }
            if (i != s.size()) return false;
        }
    }
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month) ||
        d.hour > 23 || d.minute > 59 || d.second > 59)
        return false;
    // `out` is written only once everything has passed, so a failed parse leaves the caller's date
    // as it was.
    out = d;
    return true;
}

std::string_view FormatDateText(const DateFields& d, char (&buffer)[40]) {
    // Dates are bound for every row written: the usual ones are written digit by digit.
    if (d.year >= 0 && d.year <= 9999 && d.month >= 0 && d.month <= 99 && d.day >= 0 && d.day <= 99 &&
        d.hour >= 0 && d.hour <= 99 && d.minute >= 0 && d.minute <= 99 && d.second >= 0 && d.second <= 99) {
        // Exactly 19 characters are copied, without a terminating zero; the returned view carries
        // the length and lives no longer than the buffer.
        std::memcpy(buffer, "0000-00-00 00:00:00", 19);
        const auto put = [&buffer](size_t at, int value, int digits) {
            for (int k = digits - 1; k >= 0; --k, value /= 10)
                buffer[at + static_cast<size_t>(k)] = static_cast<char>('0' + value % 10);
        };
        put(0, d.year, 4);
        put(5, d.month, 2);
        put(8, d.day, 2);
        put(11, d.hour, 2);
        put(14, d.minute, 2);
        put(17, d.second, 2);
        return std::string_view(buffer, 19);
    }
    const int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month,
                                d.day, d.hour, d.minute, d.second);
    // snprintf returns the length it wanted to write, which extreme field values can push past the
    // buffer; the view is capped at what was really stored.
    return std::string_view(buffer, std::min(static_cast<size_t>(n), sizeof buffer - 1));
}

std::string FormatDateText(const DateFields& d) {
    char buffer[40];
    return std::string(FormatDateText(d, buffer));
}

int64_t DateToSeconds(const DateFields& d) {
    const auto days = static_cast<int64_t>(EncodeDate(d.year, d.month, d.day).Value);
    return days * 86400 + d.hour * 3600 + d.minute * 60 + d.second;
}

DateFields SecondsToDate(int64_t seconds) {
    int64_t days = seconds / 86400, rest = seconds % 86400;
    // For -1 second the division gives day 0 and rest -1, which become day -1 and 86399:
    // 1899-12-29 23:59:59.
    if (rest < 0) { // before day zero the time of day still counts forward
        rest += 86400;
        --days;
    }
    const DateParts p = DecodeDateTime(TDateTime(static_cast<double>(days)));
    return DateFields{p.Year,
                      p.Month,
                      p.Day,
                      static_cast<int>(rest / 3600),
                      static_cast<int>(rest / 60 % 60),
                      static_cast<int>(rest % 60)};
}

DateFields ServerNow() {
    const DateParts p = DecodeDateTime(TDateTime(Now().Value + OracleDialect::ServerClockOffset()));
    return DateFields{p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second};
}

std::vector<std::string_view> Utf8Chars(std::string_view text) {
    std::vector<std::string_view> chars;
    size_t i = 0;
    while (i < text.size()) {
        // Takes one byte, then every continuation byte (10xxxxxx) after it. A stray continuation
        // byte at the start still forms a piece, so the loop always advances. The views point into
        // `text`, which must outlive them.
        size_t j = i + 1;
        while (j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80)
            ++j;
        chars.push_back(text.substr(i, j - i));
        i = j;
    }
    return chars;
}

} // namespace oracle
