#pragma once
// Placement rules of the print calls: the pitch and emphasis a style resolves to, and where a
// right-aligned text starts. Factors are kept in ten-thousandths so the rounding is exact.

// p / q rounded to the nearest integer, halves to even; q > 0.
long long RoundHalfEven(long long p, long long q);

int ResolveCpi(int style, int defaultCpi);
int ResolveEmphasis(int style, int defaultEmphasis);

// Width factor f of a style, in ten-thousandths: 1 for a style without pitch, else the grid pitch
// over the style's real pitch (condensed 17 cpi is 17.1), rounded to four decimals.
int AlignFactor(int style, int defaultCpi);

// Columns a right-aligned text of `chars` characters steps back: round(n*f - 0.49) for n >= 2,
// round(n*f) otherwise.
int RightAlignWidth(int chars, int factor);

// Start column of a text meant to end at `column`; never before column 1.
int RightAlignedStart(int column, int chars, int style, int defaultCpi);
