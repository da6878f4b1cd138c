#pragma once
// Oracle sorts NULL after every value in ascending order and before them in descending order;
// SQLite does the opposite. Each ORDER BY item without its own NULLS FIRST/LAST gets Oracle's.
#include "SqlTree.h"

namespace oracle {

void RewriteNullOrdering(Nodes& seq);

} // namespace oracle
