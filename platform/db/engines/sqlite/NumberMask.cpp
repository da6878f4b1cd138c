/*
 * Formats a number by laying its rounded digits over the mask. The mask is checked in full before
 * any digit is placed; the integer digits are then filled in from the right, the separators and
 * the sign follow, and FM strips the padding last. A bad mask raises an error, whereas a number
 * too big for its mask gives a row of # signs.
 */
#include "NumberMask.h"

#include "db/oracle/OracleValues.h"
#include "rtl/StrUtils.h"
#include <cmath>
#include <cstdio>

namespace oracle {

namespace {
bool IsDigitMark(char c) {
    return c == '9' || c == '0';
}
[[noreturn]] void InvalidModel() {
    throw FunctionError("ORA-01481: invalid number format model");
}
} // namespace

std::string FormatNumberWithMask(double value, std::string_view maskText) {
    std::string mask = UpperCase(maskText);
    const bool fill = mask.rfind("FM", 0) == 0;
    if (fill) mask.erase(0, 2);
    const size_t point = mask.find_first_of(".D");
    const std::string intMask = mask.substr(0, point);
    const std::string fracMask = point == std::string::npos ? "" : mask.substr(point + 1);
    for (char c : intMask)
        if (!IsDigitMark(c) && c != ',' && c != 'G') InvalidModel();
    for (char c : fracMask)
        if (!IsDigitMark(c)) InvalidModel();
    if ((intMask.empty() && fracMask.empty()) || mask.size() > 63) InvalidModel();

    char buf[400];
    // Rounds to the mask's decimals. The buffer fits the largest double: 309 digits, a point and
    // at most 62 decimals, which the 63-character limit above guarantees.
    std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(fracMask.size()), std::fabs(value));
    std::string digits = buf, fraction;
    if (const size_t dot = digits.find('.'); dot != std::string::npos) {
        fraction = digits.substr(dot + 1);
        digits.erase(dot);
    }
    // Judged on the rounded digits, so -0.001 under '9.99' gets no minus sign.
    const bool negative = value < 0 && (digits.find_first_not_of('0') != std::string::npos ||
                                        fraction.find_first_not_of('0') != std::string::npos);
    if (digits == "0" && !fracMask.empty()) digits.clear(); // .5 unless a 0 in the mask asks for 0.5

    size_t positions = 0;
    for (char c : intMask)
        positions += IsDigitMark(c);
    // As wide as an unstripped result, which has one place more than the mask.
    if (digits.size() > positions) return std::string(mask.size() + 1, '#');

    // Digits from the right; a 0 in the mask forces zeros from its position on to the right.
    const size_t firstZero = intMask.find('0');
    std::string intPart(intMask.size(), ' ');
    size_t next = digits.size();
    for (size_t k = intMask.size(); k-- > 0;) {
        if (!IsDigitMark(intMask[k])) continue;
        if (next > 0)
            intPart[k] = digits[--next];
        else if (firstZero != std::string::npos && k >= firstZero)
            intPart[k] = '0';
    }
    // A separator appears only to the right of a digit: 12 under '9,999' has a blank where the
    // comma would be.
    bool digitSeen = false;
    for (size_t k = 0; k < intMask.size(); ++k) {
        if (IsDigitMark(intMask[k]))
            digitSeen = digitSeen || intPart[k] != ' ';
        else
            intPart[k] = digitSeen ? ',' : ' ';
    }

    std::string out = " " + intPart;
    if (point != std::string::npos) out += "." + fraction;
    if (negative) {
        // The sign goes directly before the first character shown, and the leading blank makes
        // room for it: -12 under '999' gives ' -12'.
        const size_t first = out.find_first_not_of(' ');
        out[(first == std::string::npos ? out.size() : first) - 1] = '-';
    }
    if (fill) {
        out.erase(0, out.find_first_not_of(' '));
        if (point != std::string::npos) {
            // FM9.99 turns 1.50 into '1.5' and 1.00 into '1.', while FM9.90 keeps the last zero.
            size_t trailing = 0; // zeros under 9 at the end of the fraction
            while (trailing < fracMask.size() && fracMask[fracMask.size() - 1 - trailing] == '9' &&
                   out[out.size() - 1 - trailing] == '0')
                ++trailing;
            out.erase(out.size() - trailing);
        }
    }
    return out;
}

} // namespace oracle
