#pragma once
// PostgreSQL as a target of the Oracle dialect.
//
// Conventions shared with the PostgreSQL driver and the database it connects to:
//  - A schema "schema" is the PostgreSQL schema of that name; "schema.name" stays as written
//    (unquoted, so the server folds it to lower case). A transaction over several schemas is one
//    server transaction.
//  - A package is a schema of functions: the routine "a.b.c" is the function A__B.C, "a.b" is A.B.
//  - Sequences are the server's sequences: NEXTVAL is outside every transaction, so a value taken by
//    a transaction that rolls back is never handed out again, as on Oracle.
//  - The Oracle built-ins (NVL, NVL2, SUBSTR, INSTR, TO_DATE, TO_CHAR, TRUNC, SYSDATE, DUAL, DATE as
//    a date with time and its arithmetic in days) come from the orafce extension, which the
//    connection puts before pg_catalog on its search path; the few the product needs beyond it live
//    in the schema KARVO_ORA (PostgresSupportSql).
//  - DECODE becomes a CASE comparing with IS NOT DISTINCT FROM (NULL matches NULL, any types);
//    || becomes NULLIF(CONCAT(CAST(a AS TEXT), ...), '') (NULL as empty text, an empty result NULL,
//    a parameter typed as text); / becomes ORA_DIV (exact division, ORA-01476 on zero).
//  - In CREATE and ALTER, NUMBER is NUMERIC, VARCHAR2 and NVARCHAR2 are VARCHAR, CLOB and LONG are
//    TEXT, BLOB and RAW are BYTEA; NUMERIC(p, s) refuses values beyond its precision by itself.
#include "db/oracle/Target.h"
#include <vector>

namespace oracle {

const Target& PostgresTarget();

// The statements preparing a database for the dialect (run once per database, by its owner):
// the orafce extension and the schema KARVO_ORA with the functions the dialect calls.
std::vector<std::string> PostgresSupportSql();
// The search path of a connection: the user's own schema, or public, first, where unqualified
// names are made and found (as in the user's schema on Oracle); then the dialect's functions,
// orafce's, and the server's.
const char* PostgresSearchPath();

} // namespace oracle
