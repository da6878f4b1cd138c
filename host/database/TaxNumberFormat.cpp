/*
 * Tests for digits first, then picks the mask by length: "12345678901" becomes "123.456.789-01".
 */
#include "TaxNumberFormat.h"

#include <algorithm>

namespace hostdb {

std::string FormatTaxNumber(std::string_view text) {
    const bool allDigits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!allDigits) return std::string(text);
    const std::string d(text);
    if (d.size() == 14)
        return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" +
               d.substr(12);
    if (d.size() == 11)
        return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9);
    // Digits of another length end here, and so does empty text, which passes the digit test.
    return d;
}

} // namespace hostdb
