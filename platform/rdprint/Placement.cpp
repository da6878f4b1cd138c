/*
 * Turns style bits into pitch, emphasis and start column with integer arithmetic alone.
 * RightAlignedStart chains the rest: style to pitch, pitch to width factor, factor to columns
 * stepped back.
 */
#include "rdprint/Placement.h"
#include "rdprint/RDprintStyle.h"
#include <algorithm>

long long RoundHalfEven(long long p, long long q) {
    long long quotient = p / q;
    long long remainder = p % q;
    // Division truncates toward zero; this makes it a floor, so -7 / 2 becomes -4 remainder 1, a
    // tie that stays at the even -4.
    if (remainder < 0) {
        remainder += q;
        --quotient;
    }
    const long long twice = 2 * remainder;
    if (twice > q || (twice == q && quotient % 2 != 0)) ++quotient;
    return quotient;
}

int ResolveCpi(int style, int defaultCpi) {
    // With several pitch bits set, the lowest pitch wins.
    if (style & rdStyle::Cpi10) return 10;
    if (style & rdStyle::Cpi12) return 12;
    if (style & rdStyle::Cpi17) return 17;
    if (style & rdStyle::Cpi20) return 20;
    return defaultCpi;
}

int ResolveEmphasis(int style, int defaultEmphasis) {
    // A style with just a pitch bit also drops the default emphasis.
    if (style == rdStyle::Default) return defaultEmphasis & rdStyle::EmphasisMask;
    return style & rdStyle::EmphasisMask;
}

namespace {
// Real pitch in tenths of a character per inch; condensed pica is about 17.1.
int RealPitchTenths(int cpi) {
    return cpi == 17 ? 171 : cpi * 10;
}
} // namespace

int AlignFactor(int style, int defaultCpi) {
    if ((style & rdStyle::PitchMask) == 0) return 10000;
    // The extra factor of ten offsets the tenths: 17 cpi on a 10 cpi grid gives 1000000 / 171, or
    // 5848.
    return int(RoundHalfEven(100000LL * defaultCpi, RealPitchTenths(ResolveCpi(style, defaultCpi))));
}

int RightAlignWidth(int chars, int factor) {
    const long long scaled = 1LL * chars * factor;
    // Ten characters at 5848 give 53580 / 10000, so 5 columns.
    return int(chars >= 2 ? RoundHalfEven(scaled - 4900, 10000) : RoundHalfEven(scaled, 10000));
}

int RightAlignedStart(int column, int chars, int style, int defaultCpi) {
    return std::max(1, column - RightAlignWidth(chars, AlignFactor(style, defaultCpi)));
}
