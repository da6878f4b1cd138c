#pragma once
// An in-memory SQLite database with the Oracle built-ins, the host schemas registered and a few
// stand-in routines, running Oracle SQL through OracleDialect::Translate.
#include "db/engines/sqlite/SqliteTarget.h"
#include "db/oracle/OracleDialect.h"
#include "rtl/Exceptions.h"
#include <optional>
#include <sqlite3.h>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace oracle::testing {

using Value = std::variant<std::nullptr_t, long long, double, std::string>;
using Params = std::vector<std::pair<std::string, Value>>; // names with their colon, e.g. ":1"
using Row = std::vector<std::string>;                      // values as text, NULL as "<null>"

class OracleDb {
  public:
    explicit OracleDb(const std::string& file = ":memory:");
    ~OracleDb();
    OracleDb(const OracleDb&) = delete;
    OracleDb& operator=(const OracleDb&) = delete;

    // Translates and runs every resulting statement; returns the rows of the last one.
    std::vector<Row> Run(std::string_view oracleSql, const Params& params = {});
    // The single value of a one-row, one-column query.
    std::string Value(std::string_view oracleSql, const Params& params = {});
    // The result column names of a query.
    std::vector<std::string> Columns(std::string_view oracleSql);

    OracleDialect dialect{SqliteTarget()};
    sqlite3* db = nullptr;
    std::optional<long long> company;                       // set by KARVO.PKG_KARVO.SET_EMPRESA
    std::vector<std::pair<std::string, std::string>> roles; // ORA_SET_ROLE calls
    int inconsistencyCalls = 0;                             // grava_inconsistencia calls
};

// The message of the EDatabaseError that `work` raises; empty when it raises none.
template <class Work> std::string ErrorOf(Work&& work) {
    try {
        work();
    } catch (const EDatabaseError& e) {
        return e.what();
    }
    return {};
}

} // namespace oracle::testing
