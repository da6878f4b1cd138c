#pragma once
// Comparison of secrets in time that depends on their lengths only, not on where they differ.
#include <string_view>

namespace hostdb {

bool SecretEquals(std::string_view given, std::string_view expected);

} // namespace hostdb
