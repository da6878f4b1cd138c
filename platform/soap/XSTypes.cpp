/*
 * Reads, checks and writes the text forms of decimals, date-times and base64 bytes. A decimal
 * stays as text and a date-time is split into fields with its fraction kept as digits, so neither
 * loses precision between reading and writing. One parser serves both the date-time check and the
 * conversion; the check returns false where the conversion raises EConvertError. Milliseconds come
 * into play only when a date-time is exchanged with TDateTime.
 */
#include "XSTypes.h"
#include "rtl/Exceptions.h"
#include <array>
#include <cstdio>

namespace {
// Compares characters directly, so the locale has no influence.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads exactly `n` digits at `pos`; false when they are not there.
bool Digits(std::string_view s, size_t& pos, size_t n, int& out) {
    // pos moves only on success, but out may already hold part of a number when false is returned.
    if (pos + n > s.size()) return false;
    out = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!IsDigit(s[pos + i])) return false;
        out = out * 10 + (s[pos + i] - '0');
    }
    pos += n;
    return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

bool ParseDateTime(std::string_view s, TXSDateTime& out) {
    size_t p = 0;
    // Fields are collected in a local value and copied to out after the last check, so a failed
    // parse leaves the caller's object unchanged.
    TXSDateTime v;
    v.Fraction.clear();
    if (!Digits(s, p, 4, v.Year) || !Expect(s, p, '-') || !Digits(s, p, 2, v.Month) || !Expect(s, p, '-') ||
        !Digits(s, p, 2, v.Day) || !Expect(s, p, 'T') || !Digits(s, p, 2, v.Hour) || !Expect(s, p, ':') ||
        !Digits(s, p, 2, v.Minute) || !Expect(s, p, ':') || !Digits(s, p, 2, v.Second))
        return false;
    if (p < s.size() && s[p] == '.') {
        ++p;
        while (p < s.size() && IsDigit(s[p]))
            v.Fraction += s[p++];
        // A dot must be followed by at least one digit.
        if (v.Fraction.empty()) return false;
    }
    if (p < s.size() && s[p] == 'Z') {
        v.ZoneOffsetMinutes = 0;
        ++p;
    } else if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
        const int sign = s[p++] == '-' ? -1 : 1;
        int h = 0, m = 0;
        if (!Digits(s, p, 2, h) || !Expect(s, p, ':') || !Digits(s, p, 2, m) || h > 14 || m > 59)
            return false;
        // The offset is kept in signed minutes: "-05:30" gives -(5 * 60 + 30) = -330.
        v.ZoneOffsetMinutes = sign * (h * 60 + m);
    }
    // Text left after the zone, or after the seconds when there is no zone, makes the whole value
    // invalid.
    if (p != s.size()) return false;
    if (!IsValidDate(v.Year, v.Month, v.Day) || v.Hour > 24 || v.Minute > 59 || v.Second > 60) return false;
    out = v;
    return true;
}

// A character's position is its 6-bit value. The encoder indexes this string and the decoder
// builds its table from it, so the order must not change.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
} // namespace

bool TXSDecimal::IsValid(std::string_view s) {
    size_t p = 0;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
    size_t digits = 0;
    while (p < s.size() && IsDigit(s[p]))
        ++p, ++digits;
    if (p < s.size() && s[p] == '.') {
        ++p;
        while (p < s.size() && IsDigit(s[p]))
            ++p, ++digits;
    }
    // Digits on both sides of the dot are counted together, so "5." and ".5" pass while "." and
    // "+" do not.
    return digits > 0 && p == s.size();
}

void TXSDecimal::SetDecimalString(std::string_view text) {
    // Checked before text_ is touched. The text is stored as given, so a plus sign or trailing
    // zeros survive.
    if (!IsValid(text)) throw EConvertError("'" + std::string(text) + "' is not a valid decimal");
    text_ = std::string(text);
}

bool TXSDateTime::IsValid(std::string_view xmlText) {
    TXSDateTime scratch;
    return ParseDateTime(xmlText, scratch);
}

void TXSDateTime::XSToNative(std::string_view xmlText) {
    if (!ParseDateTime(xmlText, *this))
        throw EConvertError("'" + std::string(xmlText) + "' is not a valid date and time");
}

std::string TXSDateTime::NativeToXS() const {
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", Year, Month, Day, Hour, Minute,
                          Second);
    std::string out(buf, static_cast<size_t>(n));
    if (!Fraction.empty()) out += "." + Fraction;
    // No zone writes nothing, which differs from a zero offset: that gives 'Z', so "+00:00" is
    // written back as "Z".
    if (ZoneOffsetMinutes) {
        if (*ZoneOffsetMinutes == 0) {
            out += 'Z';
        } else {
            // The sign is removed first, because division and remainder of a negative number would
            // both be negative. -330 becomes 330 and is written as "-05:30".
            const int m = *ZoneOffsetMinutes < 0 ? -*ZoneOffsetMinutes : *ZoneOffsetMinutes;
            n = std::snprintf(buf, sizeof buf, "%c%02d:%02d", *ZoneOffsetMinutes < 0 ? '-' : '+', m / 60,
                              m % 60);
            out.append(buf, static_cast<size_t>(n));
        }
    }
    return out;
}

TDateTime TXSDateTime::AsDateTime() const {
    int msec = 0;
    // Takes the first three fraction digits and fills up with zeros: "5" gives 500, "12345" gives
    // 123. The clock fields are used as they stand, without applying the zone offset.
    for (size_t i = 0; i < 3; ++i)
        msec = msec * 10 + (i < Fraction.size() ? Fraction[i] - '0' : 0);
    return EncodeDateTime(Year, Month, Day, Hour, Minute, Second, msec);
}

void TXSDateTime::SetAsDateTime(TDateTime value) {
    const DateParts d = DecodeDateTime(value);
    Year = d.Year, Month = d.Month, Day = d.Day, Hour = d.Hour, Minute = d.Minute, Second = d.Second;
    char buf[8];
    // Leading zeros matter, since these are digits after the dot: 7 milliseconds must become
    // "007".
    std::snprintf(buf, sizeof buf, "%03d", d.MSec);
    // With zero milliseconds the fraction stays empty and the text ends at the seconds.
    Fraction = d.MSec ? buf : "";
    ZoneOffsetMinutes.reset();
}

std::string EncodeBase64(const TByteDynArray& bytes) {
    std::string out;
    // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for fewer than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[v >> 18], out += kAlphabet[(v >> 12) & 63], out += kAlphabet[(v >> 6) & 63],
            out += kAlphabet[v & 63];
    }
    // One byte left over gives two characters and "==", two bytes give three and "=". Empty input
    // matches neither case.
    if (i + 1 == bytes.size()) {
        const uint32_t v = bytes[i] << 16;
        out += kAlphabet[v >> 18], out += kAlphabet[(v >> 12) & 63], out += "==";
    } else if (i + 2 == bytes.size()) {
        const uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += kAlphabet[v >> 18], out += kAlphabet[(v >> 12) & 63], out += kAlphabet[(v >> 6) & 63],
            out += '=';
    }
    return out;
}

TByteDynArray DecodeBase64(std::string_view text) {
    // Built once, on the first call; -1 marks characters outside the alphabet.
    static const std::array<int8_t, 256> table = [] {
        std::array<int8_t, 256> t{};
        t.fill(-1);
        for (int i = 0; i < 64; ++i)
            t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
        return t;
    }();
    TByteDynArray out;
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        const int v = table[static_cast<unsigned char>(c)];
        // After the first '=' only more '=' or white space may follow.
        if (v < 0 || padding) throw EConvertError("invalid base64 text");
        // Older bits fall off the top of acc without effect, because only the lowest `bits` bits
        // are still to be used.
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    // Fewer than 8 remaining bits are dropped: "TQ==" carries 12 bits, giving the byte 77 and 4
    // bits of filling.
    return out;
}
