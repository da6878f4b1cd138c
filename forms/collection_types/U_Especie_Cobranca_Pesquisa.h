#pragma once
// The shared lookup dialog as the collection-type editor opens it: over the given statement lines,
// without the search by word.
#include "rtl/Variant.h"
#include <string>
#include <vector>

// The value of column `resultField` (1-based) of the row the user chose, or null when cancelled.
Variant PesquisaCodigo(const std::vector<std::string>& lines, int resultField);
