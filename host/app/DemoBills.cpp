/*
 * Refills the demo database's bill table with the number of bills asked for, working directly
 * through SQLite. GrowBillsCommand checks the command line and calls GrowDemoBills, which reads
 * the table's columns, sets the existing rows aside in two temporary tables, empties the table and
 * fills it again from them. The exchange is one transaction, so an error before the commit leaves
 * the table as it was.
 */
#include "DemoBills.h"
#include "Commands.h"
#include "HostDatabase.h"
#include "rtl/Exceptions.h"
#include <ostream>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {
void Run(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // SQLite allocates the message, so it is copied into a string before it is freed and the
        // exception is raised.
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw Exception("Cannot grow the bill table: " + message);
    }
}

std::vector<std::string> BillColumns(sqlite3* db) {
    std::vector<std::string> columns;
    sqlite3_stmt* stmt = nullptr;
    // Column 1 of each result row is the column's name. A table that does not exist gives no rows,
    // so the list comes back empty and GrowDemoBills stops on that.
    sqlite3_prepare_v2(db, "PRAGMA table_info(\"KARVO_FIS.CONHECIMENTO_TRANSPORTE\")", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
    sqlite3_finalize(stmt);
    return columns;
}
} // namespace

void GrowDemoBills(const std::string& path, int count) {
    // The recursive query below yields K = 1 before it tests the limit, so a count of 0 would
    // still make one bill.
    if (count < 1) throw Exception("The number of bills must be at least 1");
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw Exception("Cannot open " + path);
    }
    try {
        // The demo bills of company 1 are the templates; every copy takes the next key and number.
        std::string names, values;
        for (const std::string& c : BillColumns(db)) {
            // Taken before names grows, so both lists get the same separators and stay matched
            // column for column.
            const char* comma = names.empty() ? "" : ", ";
            names += comma + c;
            values += comma;
            if (c == "SEQUENCIAL_CTRC")
                values += "N.K";
            else if (c == "NUMERO_CTRC")
                values += "100000 + N.K";
            else
                values += "T." + c;
        }
        if (names.empty()) throw Exception(path + " holds no freight bills: make it with karvo-host init-db");
        const std::string table = "\"KARVO_FIS.CONHECIMENTO_TRANSPORTE\"";
        Run(db, "BEGIN");
        // The rows go in by key order into a new table, so their ROWIDs run 1, 2, 3 and so on
        // without gaps, which the join below relies on.
        Run(db, "CREATE TEMP TABLE TEMPLATE AS SELECT * FROM " + table +
                    " WHERE CODIGO_EMPRESA = 1 ORDER BY SEQUENCIAL_CTRC");
        Run(db, "CREATE TEMP TABLE OTHERS AS SELECT * FROM " + table + " WHERE CODIGO_EMPRESA <> 1");
        Run(db, "DELETE FROM " + table);
        // K runs from 1 to count and the remainder walks the templates in a circle: with 3
        // templates and a count of 5, K = 1..5 takes template rows 1, 2, 3, 1, 2.
        Run(db, "WITH RECURSIVE N(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM N WHERE K < " +
                    std::to_string(count) + ") INSERT INTO " + table + " (" + names + ") SELECT " + values +
                    " FROM N JOIN TEMPLATE T ON T.ROWID = (N.K - 1) % (SELECT COUNT(*) FROM TEMPLATE) + 1");
        // Bills of other companies keep their content under keys after the grown range.
        Run(db, "UPDATE OTHERS SET SEQUENCIAL_CTRC = SEQUENCIAL_CTRC + " + std::to_string(count));
        Run(db, "INSERT INTO " + table + " SELECT * FROM OTHERS");
        Run(db, "COMMIT");
        // Statistics for the grown table, as after any bulk load: without them the engine reads the
        // list through the company-and-date index and sorts every row by key afterwards.
        Run(db, "ANALYZE");
    } catch (...) {
        // After the commit there is no transaction left to roll back; the result is ignored so
        // that the first error is the one reported.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

std::string BillKeys(int count) {
    std::string keys;
    for (int k = 1; k <= count; ++k) {
        if (k > 1) keys += ',';
        keys += std::to_string(k);
    }
    return keys;
}

int GrowBillsCommand(const Arguments& args, std::ostream& out) {
    const std::string path = OptionValue(args, "--db"), count = OptionValue(args, "--count");
    if (path.empty() || count.empty() || IsServerDatabase(path))
        throw Exception("usage: karvo-host grow-bills --db FILE --count N (a database file)");
    int n = 0;
    try {
        n = std::stoi(count);
    } catch (const std::exception&) {
        // Text that does not start with a number and a number too large for an int both end here.
        throw Exception("\"" + count + "\" is not a number of bills");
    }
    GrowDemoBills(path, n);
    out << n << " bills\n";
    return 0;
}
