#include "PrecisionChecks.h"

#include "SqliteTarget.h"
#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "rtl/StrUtils.h"
#include <cstdlib>
#include <map>
#include <sqlite3.h>

namespace oracle {

namespace {

std::string Quoted(std::string_view name) {
    return '"' + StringReplace(std::string(name), "\"", "\"\"") + '"';
}

// The value of NEW.column is out of range once rounded to the scale, as Oracle rounds first.
std::string OutOfRange(const NumberColumn& c) {
    const std::string value = "NEW." + Quoted(c.name);
    const int digits = c.precision - c.scale; // before the decimal point
    std::string condition = "(typeof(" + value + ") = 'real' AND abs(round(" + value + ", " +
                            std::to_string(c.scale) + ")) >= 1e" + std::to_string(digits) + ")";
    if (digits < 19) { // no 64-bit integer reaches 10^19: only reals can exceed a longer precision
        std::string largest = "0";
        if (digits > 0) largest = std::string(static_cast<size_t>(digits), '9');
        condition += " OR (typeof(" + value + ") = 'integer' AND " + value + " NOT BETWEEN -" + largest +
                     " AND " + largest + ")";
    }
    return condition;
}

} // namespace

std::vector<std::string> PrecisionTriggers(const std::string& table, const std::vector<NumberColumn>& columns,
                                           const std::string& tag) {
    if (columns.empty()) return {};
    std::string condition, updated;
    for (const NumberColumn& c : columns) {
        if (!condition.empty()) {
            condition += " OR ";
            updated += ", ";
        }
        condition += OutOfRange(c);
        updated += Quoted(c.name);
    }
    const std::string body = " WHEN " + condition +
                             " BEGIN SELECT RAISE(ABORT, 'ORA-01438: value larger than specified precision "
                             "allowed for this column'); END";
    const std::string prefix = table + "$PRECISION" + (tag.empty() ? "" : "$" + tag);
    return {"CREATE TRIGGER IF NOT EXISTS " + Quoted(prefix + "$INSERT") + " BEFORE INSERT ON " +
                Quoted(table) + body,
            "CREATE TRIGGER IF NOT EXISTS " + Quoted(prefix + "$UPDATE") + " BEFORE UPDATE OF " + updated +
                " ON " + Quoted(table) + body};
}

void AddSqlitePrecisionChecks(sqlite3* db) {
    std::map<std::string, std::vector<NumberColumn>> tables;
    sqlite3_stmt* stmt = nullptr;
    const char* sql =
        "SELECT m.name, c.name, c.type FROM main.sqlite_schema m JOIN pragma_table_info(m.name) c "
        "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw EDatabaseError(std::string("Cannot read the tables: ") + sqlite3_errmsg(db));
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto text = [stmt](int i) {
            const auto* p = sqlite3_column_text(stmt, i);
            return std::string(p ? reinterpret_cast<const char*>(p) : "");
        };
        if (const auto column = DeclaredPrecision(text(1), text(2))) tables[text(0)].push_back(*column);
    }
    sqlite3_finalize(stmt);
    for (const auto& [table, columns] : tables)
        for (const std::string& trigger : PrecisionTriggers(table, columns)) {
            char* error = nullptr;
            if (sqlite3_exec(db, trigger.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
                const std::string message = error ? error : sqlite3_errmsg(db);
                sqlite3_free(error);
                throw EDatabaseError("Cannot create the precision checks of " + table + ": " + message);
            }
        }
}

} // namespace oracle
