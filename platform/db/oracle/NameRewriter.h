#pragma once
// Names and literals of Oracle into the target's form, throughout the tree:
//  - schema.table (and schema.table.column, schema.table.*) -> the target's object name;
//  - routines, with or without parentheses -> the target's routine name with its arguments;
//  - seq.NEXTVAL and schema.seq.NEXTVAL -> the target's next value of the sequence;
//  - SYSDATE -> SYSDATE(); '' -> NULL; ^= -> <>; MINUS -> EXCEPT; DELETE t -> DELETE FROM t.
#include "SqlTree.h"

namespace oracle {

class OracleDialect;

// `ddl`: the statement is CREATE, ALTER or DROP, where "ON schema.table (columns)" names a table.
void RewriteNames(Nodes& seq, const OracleDialect& dialect, bool ddl);

} // namespace oracle
