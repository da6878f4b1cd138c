#pragma once
// Names and literals of Oracle into their SQLite form, throughout the tree:
//  - schema.table -> "SCHEMA.TABLE" (and schema.table.column, schema.table.*);
//  - routines, with or without parentheses -> SCHEMA__PACKAGE__NAME(args);
//  - seq.NEXTVAL and schema.seq.NEXTVAL -> NEXTVAL('SCHEMA.SEQ');
//  - SYSDATE -> SYSDATE(); '' -> NULL; ^= -> <>; MINUS -> EXCEPT; DELETE t -> DELETE FROM t.
#include "SqlTree.h"

namespace oracle {

class OracleDialect;

// `ddl`: the statement is CREATE, ALTER or DROP, where "ON schema.table (columns)" names a table.
void RewriteNames(Nodes& seq, const OracleDialect& dialect, bool ddl);

} // namespace oracle
