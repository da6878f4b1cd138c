#pragma once
// Oracle's "(+)" outer joins as LEFT JOINs, in every query block of the tree (subqueries and inline
// views included). Each optional table moves out of the comma list into a LEFT JOIN whose ON holds
// the conditions that carried its (+); the other tables are joined as the target says
// (Target::InnerJoin), so that ON may name any table before it. Constructs whose meaning could
// change raise TranslateFailure.
#include "SqlTree.h"

namespace oracle {

class Target;

void RewriteOuterJoins(Nodes& seq, const Target& target);
// Raises TranslateFailure when a (+) is left anywhere (outside the WHERE of a query).
void RejectStrayOuterJoins(const Nodes& seq);

} // namespace oracle
