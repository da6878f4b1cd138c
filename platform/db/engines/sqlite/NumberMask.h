#pragma once
// Oracle number format models for TO_CHAR: 9 (digit), 0 (digit, leading zeros from there on),
// '.' or D (decimal point), ',' or G (group separator), FM (no padding, no trailing zeros under 9).
// Without FM the result has one leading position for the sign, as Oracle gives it:
// TO_CHAR(15, '9999') = '   15'. D and G follow Oracle's default territory: '.' and ','.
#include <string>
#include <string_view>

namespace oracle {

std::string FormatNumberWithMask(double value, std::string_view mask); // raises FunctionError ORA-01481

} // namespace oracle
