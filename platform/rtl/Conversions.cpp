/*
 * Turns text into integers, floating point numbers and dates, with the separators and date order
 * taken from the global FormatSettings. The work is done in the TryStr functions, which trim the
 * text and return false when it does not fit; the StrTo forms call them and throw EConvertError or
 * return the given default. Dates and times share ParseNumbers, which moves a position through the
 * text, so that the caller can see what is left over and go on to read a time after a date.
 */
#include "Conversions.h"
#include "Exceptions.h"
#include "FormatSettings.h"
#include "StrUtils.h"
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

// Accepts an optional sign, then decimal digits or hex digits after "$" or "0x": "$FF" gives 255
// and "-0x10" gives -16. The size is gathered unsigned and the sign applied at the end.
bool TryStrToInt64(std::string_view s, int64_t& out) {
    const std::string t = Trim(s);
    if (t.empty()) return false;
    size_t i = 0;
    bool neg = false;
    if (t[0] == '+' || t[0] == '-') {
        neg = t[0] == '-';
        i = 1;
    }
    int base = 10;
    if (i < t.size() && t[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A sign or a hex prefix with no digits after it is not a number.
    if (i >= t.size()) return false;
    unsigned long long v = 0;
    for (; i < t.size(); ++i) {
        int d;
        const char c = t[i];
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && (c | 0x20) >= 'a' && (c | 0x20) <= 'f')
            d = (c | 0x20) - 'a' + 10;
        else
            return false;
        // Tests before multiplying, since unsigned arithmetic would wrap silently: v * base + d
        // fits exactly when v is no more than (max - d) / base.
        if (v > (std::numeric_limits<unsigned long long>::max() - static_cast<unsigned>(d)) / base)
            return false;
        v = v * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    }
    if (!neg && v > static_cast<unsigned long long>(std::numeric_limits<int64_t>::max())) return false;
    // The negative side reaches one further than the positive, to 9223372036854775808.
    if (neg && v > static_cast<unsigned long long>(std::numeric_limits<int64_t>::max()) + 1ULL) return false;
    // Negating while still unsigned avoids signed overflow for the lowest int64_t value.
    out = neg ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
    return true;
}

bool TryStrToInt(std::string_view s, int& out) {
    int64_t v;
    if (!TryStrToInt64(s, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(v);
    return true;
}

int StrToInt(std::string_view s) {
    int v;
    if (!TryStrToInt(s, v)) throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
    return v;
}

int64_t StrToInt64(std::string_view s) {
    int64_t v;
    if (!TryStrToInt64(s, v)) throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
    return v;
}

int StrToIntDef(std::string_view s, int def) {
    int v;
    return TryStrToInt(s, v) ? v : def;
}

// Copies the text with the decimal separator replaced by '.', the form strtod reads in the C
// locale. With ',' as separator "1,5" gives 1.5 and "1.5" is refused. Letters other than e and E
// are refused too, so "inf" and "nan" never reach strtod.
bool TryStrToFloat(std::string_view s, double& out) {
    const std::string t = Trim(s);
    if (t.empty()) return false;
    std::string c;
    bool digits = false;
    for (size_t i = 0; i < t.size(); ++i) {
        const char ch = t[i];
        if (ch >= '0' && ch <= '9') {
            digits = true;
            c += ch;
        } else if (ch == FormatSettings.DecimalSeparator) {
            c += '.';
        } else if (ch == '+' || ch == '-' || ch == 'e' || ch == 'E') {
            c += ch;
        } else {
            return false; // thousands separators and other characters are not accepted
        }
    }
    if (!digits) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // look like a failure.
    errno = 0;
    const double v = std::strtod(c.c_str(), &end);
    // The end check catches characters that are allowed singly but misplaced, as in "1-2", where
    // strtod stops after the 1.
    if (end != c.c_str() + c.size() || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

double StrToFloat(std::string_view s) {
    double v;
    if (!TryStrToFloat(s, v))
        throw EConvertError("'" + std::string(s) + "' is not a valid floating point value");
    return v;
}

double StrToFloatDef(std::string_view s, double def) {
    double v;
    return TryStrToFloat(s, v) ? v : def;
}

namespace {
// Order of day, month and year in the short date format, as 'd', 'm', 'y'.
std::string DateOrder() {
    // Keeps the first appearance of each letter, so "dd/mm/yyyy" becomes "dmy". A format that
    // lacks one of the three falls back to "dmy".
    std::string order;
    for (char c : FormatSettings.ShortDateFormat) {
        const char l = static_cast<char>(c | 0x20);
        if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == std::string::npos) order += l;
    }
    return order.size() == 3 ? order : "dmy";
}

bool ParseNumbers(std::string_view s, char sep, std::vector<int>& parts, size_t& pos,
                  std::vector<int>* lengths = nullptr) {
    parts.clear();
    while (pos < s.size()) {
        if (!(s[pos] >= '0' && s[pos] <= '9')) return false;
        int v = 0, n = 0;
        // At most five digits go into one number, which keeps v within int. A sixth digit ends the
        // parse with pos on it, so callers must check pos to notice leftover text.
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && n < 5)
            v = v * 10 + (s[pos++] - '0'), ++n;
        parts.push_back(v);
        if (lengths) lengths->push_back(n);
        if (pos < s.size() && s[pos] == sep) {
            ++pos;
            continue;
        }
        break;
    }
    return !parts.empty();
}

bool TryDatePart(std::string_view t, size_t& pos, TDateTime& out) {
    std::vector<int> n, len;
    if (!ParseNumbers(t, FormatSettings.DateSeparator, n, pos, &len) || n.size() < 2 || n.size() > 3)
        return false;
    const std::string order = DateOrder();
    int d = 0, m = 0, y = 0;
    if (n.size() == 2) { // day and month of the current year
        y = DecodeDateTime(Date()).Year;
        size_t k = 0;
        // The year's place is skipped, so with "ymd" or "mdy" the two numbers are month then day,
        // and with "dmy" day then month.
        for (char c : order) {
            if (c == 'y') continue;
            (c == 'd' ? d : m) = n[k++];
        }
    } else {
        for (size_t k = 0; k < 3; ++k)
            (order[k] == 'd' ? d : order[k] == 'm' ? m : y) = n[k];
        // Goes by the digits typed, not the value: "49" becomes 2049 and "50" 1950, while "0049"
        // stays year 49.
        if (len[order.find('y')] <= 2) y += y < 50 ? 2000 : 1900; // two-digit years: 1950 to 2049
    }
    // Checked here because EncodeDate throws on a bad date, and the Try functions must return
    // false.
    if (!IsValidDate(y, m, d)) return false;
    out = EncodeDate(y, m, d);
    return true;
}
} // namespace

bool TryStrToDate(std::string_view s, TDateTime& out) {
    const std::string t = Trim(s);
    size_t pos = 0;
    // The date must use up the whole text; a time after it is for TryStrToDateTime.
    return TryDatePart(t, pos, out) && pos == t.size();
}

TDateTime StrToDate(std::string_view s) {
    TDateTime d;
    if (!TryStrToDate(s, d)) throw EConvertError("'" + std::string(s) + "' is not a valid date");
    return d;
}

// Reads a date and, after optional spaces, a time. A date alone means midnight, and out is written
// only on success.
bool TryStrToDateTime(std::string_view s, TDateTime& out) {
    const std::string t = Trim(s);
    size_t pos = 0;
    TDateTime date;
    if (!TryDatePart(t, pos, date)) return false;
    while (pos < t.size() && t[pos] == ' ')
        ++pos;
    if (pos == t.size()) {
        out = date;
        return true;
    }
    std::vector<int> n;
    if (!ParseNumbers(t, FormatSettings.TimeSeparator, n, pos) || pos != t.size() || n.size() > 3)
        return false;
    // Missing minutes and seconds count as zero, so "14" is 14:00:00 and "14:30" is 14:30:00.
    n.resize(3, 0);
    if (n[0] > 23 || n[1] > 59 || n[2] > 59) return false;
    out = TDateTime(date.Value + EncodeTime(n[0], n[1], n[2], 0).Value);
    return true;
}

TDateTime StrToDateTime(std::string_view s) {
    TDateTime d;
    if (!TryStrToDateTime(s, d)) throw EConvertError("'" + std::string(s) + "' is not a valid date and time");
    return d;
}
