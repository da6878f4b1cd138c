#pragma once
// Oracle's "(+)" outer joins as LEFT JOINs, in every query block of the tree (subqueries and inline
// views included). Each optional table moves out of the comma list into a LEFT JOIN whose ON holds
// the conditions that carried its (+); the other tables are joined by CROSS JOIN, so that ON may name
// any table before it on every engine. Constructs whose meaning could change raise TranslateFailure.
#include "SqlTree.h"

namespace oracle {

void RewriteOuterJoins(Nodes& seq);
// Raises TranslateFailure when a (+) is left anywhere (outside the WHERE of a query).
void RejectStrayOuterJoins(const Nodes& seq);

} // namespace oracle
