#pragma once
// Runs the product's Oracle SQL on the embedded engine.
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
//  - The empty string is NULL: literal '' becomes NULL and built-in functions return NULL for ''.
//  - "SET ROLE r IDENTIFIED BY p" becomes "SELECT ORA_SET_ROLE('R', 'p') SET_ROLE", a function the
//    host database registers (it checks the password); the alias keeps the password out of the
//    column name. Every other statement with IDENTIFIED is refused, and no failure of a statement
//    with IDENTIFIED quotes it.
// Further behaviour of the translation (additions to the conventions above):
//  - Unquoted names come out in upper case (accented letters too), so result columns are named as
//    Oracle names them; quoted names keep their case. Comments are dropped.
//  - || + - / become ORA_CONCAT, ORA_ADD, ORA_SUB, ORA_DIV: Oracle's precedence, dates plus or minus
//    days, date minus date in days, exact division, ORA-01476 on a zero divisor.
//  - ORDER BY items get NULLS LAST (ascending) or NULLS FIRST (descending), as Oracle sorts.
//  - An anonymous block may translate to no statement at all ("BEGIN NULL; END;").
//  - Built-in functions fail with Oracle's message ("ORA-01722: invalid number", "ORA-02289: ...").
//  - On each connection, a double-quoted name that matches no column is an error (not a string).
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace oracle {

class OracleDialect {
  public:
    // Parentheses nest at most this deep in a statement (the engine itself stops far earlier).
    static constexpr size_t MaxNestingDepth = 100;

    void AddSchema(std::string_view schema);
    void AddRoutine(std::string_view dottedName);
    bool IsSchema(std::string_view name) const;
    bool IsRoutine(std::string_view dottedName) const;

    // One Oracle statement (or anonymous block) into the SQLite statements that do the same, in
    // order. Raises EDatabaseError quoting the statement for a construct it cannot translate.
    std::vector<std::string> Translate(std::string_view oracleSql) const;

    // Built-in functions and settings on a new connection: NVL, DECODE, SUBSTR, INSTR, UPPER, LOWER,
    // TO_DATE, TO_CHAR, TRUNC, SYSDATE, NEXTVAL, case-sensitive LIKE, DUAL (a temporary table).
    // Writes nothing to the database.
    static void InstallBuiltins(sqlite3* db);

    // The statement creating the sequence table when it is missing.
    static const char* SequenceTableSql();
    // Precision triggers for every table of the main database with NUMBER(p[,s]) columns, for a
    // schema created in the engine's own SQL rather than through Translate.
    static void AddPrecisionChecks(sqlite3* db);

    // The server clock that SYSDATE reads: the machine's clock moved by an offset in days.
    static void SetServerClockOffset(double days);
    static double ServerClockOffset();

  private:
    std::set<std::string> schemas_;
    std::set<std::string> routines_;
};

// The SQLite function name of a routine: "karvo.pkg_karvo.get_empresa" -> "KARVO__PKG_KARVO__GET_EMPRESA".
std::string RoutineFunctionName(std::string_view dottedName);
// The SQLite table name of a schema object: "karvo_fin.banco" -> "KARVO_FIN.BANCO".
std::string ObjectTableName(std::string_view dottedName);

} // namespace oracle
