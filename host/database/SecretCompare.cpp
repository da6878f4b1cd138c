#include "SecretCompare.h"

#include <algorithm>

namespace hostdb {

bool SecretEquals(std::string_view given, std::string_view expected) {
    // Walk the longer of the two in full; a length difference is folded into the result.
    const size_t length = std::max(given.size(), expected.size());
    volatile unsigned char difference = given.size() == expected.size() ? 0 : 1;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char a = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
        const unsigned char b = i < expected.size() ? static_cast<unsigned char>(expected[i]) : 0;
        difference = difference | (a ^ b);
    }
    return difference == 0;
}

} // namespace hostdb
