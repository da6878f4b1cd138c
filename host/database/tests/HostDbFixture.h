#pragma once
// A fresh host database on one engine connection for tests: dialect built-ins, host routines,
// and (optionally) schema and demo data.
#include "db/engines/sqlite/SqliteTarget.h"
#include "db/oracle/OracleDialect.h"
#include "host/database/HostDbSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;

namespace hostdb::testing {

using Cell = std::optional<std::string>; // a column as the engine renders it as text; nullopt is NULL
using Row = std::vector<Cell>;
using Rows = std::vector<Row>;
using ParamValue = std::variant<std::nullptr_t, int64_t, double, std::string>;
using Params = std::vector<std::pair<std::string, ParamValue>>;

// Rows with their column names, as a statement returned them.
struct Table {
    std::vector<std::string> columns;
    std::vector<std::string> declaredTypes; // empty for a column that is an expression
    Rows rows;
    Cell At(size_t row, std::string_view column) const; // raises for an unknown column
    std::string DeclaredType(std::string_view column) const;
};

class HostDb {
  public:
    enum class Content { RoutinesOnly, Schema, DemoData };
    explicit HostDb(Content content = Content::DemoData, HostDbSettings settings = {},
                    const std::string& path = ":memory:");
    ~HostDb();
    HostDb(const HostDb&) = delete;
    HostDb& operator=(const HostDb&) = delete;

    sqlite3* Db() const { return db_; }
    oracle::OracleDialect& Dialect() { return dialect_; }

    // SQL in the engine's own form.
    void Exec(const std::string& sql);
    Rows Select(const std::string& sql, const Params& params = {});
    Cell Scalar(const std::string& sql, const Params& params = {});
    // The engine's message when the statement fails; empty when it succeeds.
    std::string ErrorOf(const std::string& sql, const Params& params = {});

    // SQL in the server's form, run through the dialect; the rows of the statements that return
    // rows, in order.
    Rows Oracle(std::string_view sql, const Params& params = {});
    Table OracleTable(std::string_view sql, const Params& params = {}); // the last statement's rows
    std::string OracleErrorOf(std::string_view sql, const Params& params = {});

    // Calls the function behind an Oracle routine name with literal arguments in SQL form.
    Cell Call(std::string_view routine, const std::string& args = "");

  private:
    sqlite3* db_ = nullptr;
    oracle::OracleDialect dialect_{oracle::SqliteTarget()};
};

} // namespace hostdb::testing
