#pragma once
// Creates the SQLite functions behind the host's routines, each sharing the connection's package
// state, and tells the dialect their Oracle names.
#include "HostSession.h"
#include "db/engines/sqlite/SqliteTarget.h"
#include "db/oracle/OracleDialect.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace hostdb {

// The body of a routine: reads its arguments and sets its result. An exception thrown here fails
// the statement with the exception's message.
using RoutineBody = void (*)(sqlite3_context* context, sqlite3_value** args, HostSession& session);

class RoutineRegistrar {
  public:
    RoutineRegistrar(sqlite3* db, oracle::OracleDialect& dialect, std::shared_ptr<HostSession> session)
        : db_(db), dialect_(dialect), session_(std::move(session)) {}

    // A routine "schema.package.name" or "schema.name": known to the dialect, created as its
    // function named by the convention.
    void AddRoutine(std::string_view dottedName, int argCount, RoutineBody body, bool deterministic = false);
    // A function known only under its SQLite name.
    void AddFunction(const std::string& sqliteName, int argCount, RoutineBody body);

  private:
    void Create(const std::string& sqliteName, int argCount, RoutineBody body, bool deterministic);
    sqlite3* db_;
    oracle::OracleDialect& dialect_;
    std::shared_ptr<HostSession> session_;
};

// Argument readers with the server's conversions. The empty text counts as NULL.
std::optional<int64_t> IntegerArgument(sqlite3_value* value); // raises ORA-06502 for non-integers
std::optional<std::string> TextArgument(sqlite3_value* value);
void ResultText(sqlite3_context* context, std::string_view text);
void ResultInteger(sqlite3_context* context, const std::optional<int64_t>& value);

// The server's current date-time (the dialect's clock) as "YYYY-MM-DD HH:MM:SS".
std::string ServerNowText();

// Registration of each routine family on one connection.
void RegisterSessionRoutines(RoutineRegistrar& registrar);
void RegisterErrorMessageRoutine(RoutineRegistrar& registrar);
void RegisterAccountingCheckRoutines(RoutineRegistrar& registrar);
void RegisterTaxNumberRoutine(RoutineRegistrar& registrar);
void RegisterAccountRoutines(RoutineRegistrar& registrar);
void RegisterRoleRoutine(RoutineRegistrar& registrar);

} // namespace hostdb
