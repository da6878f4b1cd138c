#pragma once
// Brazilian tax numbers as they are printed.
#include <string>
#include <string_view>

namespace hostdb {

// 14 digits -> "99.999.999/9999-99" (CNPJ), 11 digits -> "999.999.999-99" (CPF); any other text
// (already formatted, wrong length, letters) comes back unchanged.
std::string FormatTaxNumber(std::string_view text);

} // namespace hostdb
