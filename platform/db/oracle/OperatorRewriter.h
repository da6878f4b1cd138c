#pragma once
// Oracle's arithmetic and || operators as the target's calls with Oracle's semantics:
//  a || b  (NULL reads as empty text, an empty result is NULL)
//  a + b   (date + days)
//  a - b   (date - days, date - date in days)
//  a / b   (exact division, ORA-01476 on zero; engines divide integers)
// || binds like binary + and -, left to right, so 'a' || x + 1 is ('a' || x) + 1 and
// a || b = c compares the whole chain. * stays as it is.
#include "SqlTree.h"

namespace oracle {

class Target;

void RewriteOperators(Nodes& seq, const Target& target);

} // namespace oracle
