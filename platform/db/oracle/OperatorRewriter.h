#pragma once
// Oracle's arithmetic and || operators as functions with Oracle's semantics:
//  a || b -> ORA_CONCAT(a, b)  (NULL reads as empty text, an empty result is NULL)
//  a + b  -> ORA_ADD(a, b)     (date + days)
//  a - b  -> ORA_SUB(a, b)     (date - days, date - date in days)
//  a / b  -> ORA_DIV(a, b)     (exact division, ORA-01476 on zero; SQLite divides integers)
// || binds like binary + and -, left to right, so 'a' || x + 1 is ('a' || x) + 1 and
// a || b = c compares the whole chain. * stays as it is.
#include "SqlTree.h"

namespace oracle {

void RewriteOperators(Nodes& seq);

} // namespace oracle
