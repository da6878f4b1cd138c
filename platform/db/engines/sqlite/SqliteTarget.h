#pragma once
// The embedded engine as a target of the Oracle dialect.
//
// Conventions shared with the host database kit:
//  - A schema-qualified table or view "schema.name" (schemas registered with AddSchema, matched
//    without regard to case) lives in the one SQLite database as the table "SCHEMA.NAME" (upper
//    case, one quoted identifier), so a transaction over several schemas is atomic.
//  - A server routine "a.b" or "a.b.c" (registered with AddRoutine) is the SQLite function A__B or
//    A__B__C (upper case, parts joined by two underscores). Procedures are functions whose result
//    is ignored; a call inside BEGIN ... END becomes "SELECT A__B__C(args)".
//  - Sequences live in the table KARVO_SEQUENCE(NAME, NEXT_VALUE, INCREMENT_BY, MIN_VALUE, MAX_VALUE),
//    NAME the upper-case dotted name, created by the first CREATE SEQUENCE (opening or reading a
//    database never writes to it); "name.NEXTVAL" hands out values that are never given again in
//    this process, even when the transaction that took them rolls back, and fails with ORA-08004
//    past MAXVALUE (MINVALUE when descending) or the end of the 64-bit range.
//  - A NUMBER(p[,s]) column refuses a value beyond its precision with ORA-01438, through triggers
//    that CREATE TABLE and ALTER TABLE ... ADD create with the table (see PrecisionChecks.h).
//  - DATE values are stored and returned as text "YYYY-MM-DD HH:MM:SS"; SYSDATE and TO_DATE return
//    that form.
//  - "SET ROLE r IDENTIFIED BY p" becomes "SELECT ORA_SET_ROLE('R', 'p') SET_ROLE", a function the
//    host database registers (it checks the password); the alias keeps the password out of the
//    column name.
//  - || + - / become ORA_CONCAT, ORA_ADD, ORA_SUB, ORA_DIV: dates plus or minus days, date minus
//    date in days, exact division, ORA-01476 on a zero divisor.
//  - Built-in functions fail with Oracle's message ("ORA-01722: invalid number", "ORA-02289: ...").
//  - On each connection, a double-quoted name that matches no column is an error (not a string).
#include "db/oracle/Target.h"
#include <string>
#include <string_view>

struct sqlite3;

namespace oracle {

const Target& SqliteTarget();

// Built-in functions and settings on a new connection: NVL, DECODE, SUBSTR, INSTR, UPPER, LOWER,
// TO_DATE, TO_CHAR, TRUNC, SYSDATE, NEXTVAL, case-sensitive LIKE, DUAL (a temporary table).
// Writes nothing to the database.
void InstallSqliteBuiltins(sqlite3* db);

// The statement creating the sequence table when it is missing.
const char* SqliteSequenceTableSql();

// The SQLite function name of a routine: "karvo.pkg_karvo.get_empresa" -> "KARVO__PKG_KARVO__GET_EMPRESA".
std::string RoutineFunctionName(std::string_view dottedName);
// The SQLite table name of a schema object: "karvo_fin.banco" -> "KARVO_FIN.BANCO".
std::string ObjectTableName(std::string_view dottedName);

} // namespace oracle
