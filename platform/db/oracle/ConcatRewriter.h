#pragma once
// Oracle's || as ORA_CONCAT(a, b, ...), which reads NULL as empty text and returns NULL for an
// empty result. || binds like binary + and -, left to right, so the operands are the additive
// terms around it: 'a' || x + 1 is ('a' || x) + 1, and a || b = c compares the whole chain.
#include "SqlTree.h"

namespace oracle {

void RewriteConcatenation(Nodes& seq);

} // namespace oracle
