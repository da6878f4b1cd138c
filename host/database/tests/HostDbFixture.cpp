/*
 * Runs SQL for tests on a SQLite connection that the HostDb object owns, and hands values back as
 * text. RunTable does the work: it prepares, binds, steps and finalizes, and raises EDatabaseError
 * with the engine's message. Select, Scalar, Exec and ErrorOf give it SQL as written, while Oracle
 * and OracleTable first let the dialect translate the text, which may yield several statements.
 * Calls share the connection, so session state and data left by one are seen by the next.
 */
#include "HostDbFixture.h"

#include "host/database/DemoData.h"
#include "host/database/HostRoutines.h"
#include "host/database/HostSchema.h"

#include "rtl/Exceptions.h"
#include "rtl/StrUtils.h"
#include <sqlite3.h>
#include <stdexcept>

namespace hostdb::testing {

namespace {

// Binds by name: the engine reports a parameter with its prefix, so ":m" is compared as "m".
// Entries that the statement does not name are passed over, and a parameter without an entry stays
// NULL, which is SQLite's default.
void BindParams(sqlite3_stmt* stmt, const Params& params) {
    for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
        const char* name = sqlite3_bind_parameter_name(stmt, i);
        if (!name) continue;
        for (const auto& [key, value] : params) {
            if (!SameText(key, name + 1)) continue;
            if (std::holds_alternative<int64_t>(value))
                sqlite3_bind_int64(stmt, i, std::get<int64_t>(value));
            else if (std::holds_alternative<double>(value))
                sqlite3_bind_double(stmt, i, std::get<double>(value));
            else if (std::holds_alternative<std::string>(value))
                sqlite3_bind_text(stmt, i, std::get<std::string>(value).c_str(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(stmt, i);
        }
    }
}

Table RunTable(sqlite3* db, const std::string& sql, const Params& params) {
    sqlite3_stmt* stmt = nullptr;
    // With no tail pointer asked for, only the first statement in sql is compiled and run.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw EDatabaseError(sqlite3_errmsg(db));
    BindParams(stmt, params);
    Table table;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        table.columns.push_back(sqlite3_column_name(stmt, c));
        const char* declared = sqlite3_column_decltype(stmt, c);
        table.declaredTypes.push_back(declared ? declared : "");
    }
    Rows& rows = table.rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            // Text is fetched before its length, because the conversion to text can change the
            // byte count; a null pointer stands for SQL NULL.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            row.push_back(text ? Cell(std::string(text, sqlite3_column_bytes(stmt, c))) : std::nullopt);
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        // The message is copied before finalize, since the engine's buffer may be overwritten by
        // the next call.
        const std::string message = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        throw EDatabaseError(message);
    }
    sqlite3_finalize(stmt);
    return table;
}

Rows Run(sqlite3* db, const std::string& sql, const Params& params) {
    return RunTable(db, sql, params).rows;
}

} // namespace

HostDb::HostDb(Content content, HostDbSettings settings, const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
    oracle::InstallSqliteBuiltins(db_);
    InstallHostRoutines(db_, dialect_, settings);
    // Tables come before the rows that fill them; the routines are installed whatever the content
    // asked for.
    if (content != Content::RoutinesOnly) CreateSchema(db_, dialect_);
    if (content == Content::DemoData) LoadDemoData(db_, dialect_);
}

HostDb::~HostDb() {
    sqlite3_close(db_);
}

void HostDb::Exec(const std::string& sql) {
    Run(db_, sql, {});
}

Rows HostDb::Select(const std::string& sql, const Params& params) {
    return Run(db_, sql, params);
}

Cell HostDb::Scalar(const std::string& sql, const Params& params) {
    const Rows rows = Run(db_, sql, params);
    // No row and a NULL value give the same nullopt, so a test that must tell them apart needs
    // Select.
    if (rows.empty() || rows.front().empty()) return std::nullopt;
    return rows.front().front();
}

std::string HostDb::ErrorOf(const std::string& sql, const Params& params) {
    try {
        Run(db_, sql, params);
    } catch (const EDatabaseError& e) {
        return e.what();
    }
    return {};
}

Rows HostDb::Oracle(std::string_view sql, const Params& params) {
    Rows all;
    // Each statement gets the full parameter list and picks its own names. When one fails, those
    // before it have already run.
    for (const std::string& statement : dialect_.Translate(sql)) {
        Rows rows = Run(db_, statement, params);
        all.insert(all.end(), rows.begin(), rows.end());
    }
    return all;
}

Table HostDb::OracleTable(std::string_view sql, const Params& params) {
    Table last;
    for (const std::string& statement : dialect_.Translate(sql))
        last = RunTable(db_, statement, params);
    return last;
}

Cell Table::At(size_t row, std::string_view column) const {
    for (size_t c = 0; c < columns.size(); ++c)
        if (SameText(columns[c], column)) return rows.at(row).at(c);
    throw std::out_of_range("no column " + std::string(column));
}

std::string Table::DeclaredType(std::string_view column) const {
    for (size_t c = 0; c < columns.size(); ++c)
        if (SameText(columns[c], column)) return declaredTypes.at(c);
    throw std::out_of_range("no column " + std::string(column));
}

std::string HostDb::OracleErrorOf(std::string_view sql, const Params& params) {
    try {
        Oracle(sql, params);
    } catch (const EDatabaseError& e) {
        return e.what();
    }
    return {};
}

Cell HostDb::Call(std::string_view routine, const std::string& args) {
    // args is pasted in as SQL, so text needs its own quotes; SET_EMPRESA called with "1" becomes
    // a SELECT of its function with (1).
    return Scalar("SELECT " + oracle::RoutineFunctionName(routine) + "(" + args + ")");
}

} // namespace hostdb::testing
