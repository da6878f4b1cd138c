#pragma once
// The embedded engine's schema and data texts, written for PostgreSQL: one description of the
// tables, keys and rows serves both engines.
#include <string>
#include <string_view>
#include <vector>

namespace hostdb::pg {

// Splits `sql` into its statements and rewrites each: the embedded engine's one-name tables
// "SCHEMA.NAME" become schema-qualified names (an index takes its table's schema), the declared
// Oracle types the server's (NUMBER NUMERIC, VARCHAR2 VARCHAR, DATE TIMESTAMP(0), CLOB TEXT,
// BLOB BYTEA), X'..' byte literals the server's bytea and char(a, b) CHR(a) || CHR(b).
std::vector<std::string> PostgresStatements(std::string_view sql);

} // namespace hostdb::pg
