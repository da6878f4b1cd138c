/*
 * Writes dates as fixed-width text and reads them back strictly, accepting just the 10-character
 * date or the 19-character date and time.
 */
#include "IsoDate.h"
#include <cstdio>

std::string FormatIsoDateTime(TDateTime dt) {
    const DateParts p = DecodeDateTime(dt);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.Year, p.Month, p.Day, p.Hour, p.Minute,
                  p.Second);
    return buf;
}

bool TryParseIsoDateTime(std::string_view s, TDateTime& out) {
    auto digits = [&](size_t pos, size_t n, int& v) {
        if (pos + n > s.size()) return false;
        v = 0;
        for (size_t i = pos; i < pos + n; ++i) {
            if (s[i] < '0' || s[i] > '9') return false;
            v = v * 10 + (s[i] - '0');
        }
        return true;
    };
    // The time parts start at zero, so "2024-03-05" is read as midnight.
    int y, mo, d, h = 0, mi = 0, se = 0;
    // Checking the length first keeps the fixed positions below, such as s[4] and s[16], inside
    // the text.
    if (!(s.size() == 10 || s.size() == 19)) return false;
    if (!digits(0, 4, y) || s[4] != '-' || !digits(5, 2, mo) || s[7] != '-' || !digits(8, 2, d)) return false;
    if (s.size() == 19 && (s[10] != ' ' || !digits(11, 2, h) || s[13] != ':' || !digits(14, 2, mi) ||
                           s[16] != ':' || !digits(17, 2, se)))
        return false;
    if (!IsValidDate(y, mo, d) || h > 23 || mi > 59 || se > 59) return false;
    // Set only on success; a refused text leaves the caller's value as it was.
    out = EncodeDateTime(y, mo, d, h, mi, se);
    return true;
}
