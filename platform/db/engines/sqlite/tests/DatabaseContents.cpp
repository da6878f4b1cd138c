/*
 * Reads a SQLite file back as text, overwrites one database with another, and compares two such
 * texts, so that tests can check what a write left behind. DatabaseContents runs its queries
 * through Rows, first for the schema entries and then for the rows of each table, and its
 * newline-ended lines are what ChangedLines splits apart. Failures reported by SQLite become
 * std::runtime_error. Connections are opened and closed within a call, so nothing is shared
 * between calls.
 */
#include "DatabaseContents.h"

#include <algorithm>
#include <iterator>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

// Closes the handle on every way out, exceptions included. This covers a failed open too: SQLite
// usually hands out a handle even then, and closing a null one does nothing.
struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close(db); }
};

std::vector<std::vector<std::string>> Rows(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("cannot read the database: ") + sqlite3_errmsg(db));
    std::vector<std::vector<std::string>> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rows.emplace_back();
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            // The text is fetched before its length, because this call may convert the value and
            // sqlite3_column_bytes then counts the converted bytes.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            rows.back().push_back(text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, i)))
                                       : "<null>");
        }
    }
    // Finalized before the result is checked, so that a failed step leaves no statement to keep
    // the connection from closing.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string("cannot read the database: ") + sqlite3_errmsg(db));
    return rows;
}

} // namespace

std::string DatabaseContents(const std::string& path) {
    // Read-write: a journal a failed write left behind is rolled back before anything is read.
    Connection c;
    if (sqlite3_open_v2(path.c_str(), &c.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path);
    sqlite3_busy_timeout(c.db, 5000);
    std::string contents;
    for (const auto& object : Rows(c.db, "SELECT type, name, sql FROM sqlite_master ORDER BY type, name"))
        contents += "sqlite_master|" + object[0] + "|" + object[1] + "|" + object[2] + "\n";
    for (const auto& table :
         Rows(c.db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        // A quote inside a table name is doubled, so a"b is queried as "a""b".
        std::string quoted = "\"";
        for (char ch : table[0])
            quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        std::vector<std::string> lines;
        for (const auto& row : Rows(c.db, "SELECT * FROM " + quoted + "\"")) {
            std::string line = table[0];
            for (const std::string& value : row)
                line += "|" + value;
            lines.push_back(line);
        }
        // The SELECT has no ORDER BY, so the rows are put in text order here: T|10 comes before
        // T|9.
        std::sort(lines.begin(), lines.end());
        for (const std::string& line : lines)
            contents += line + "\n";
    }
    return contents;
}

void CopyDatabase(const std::string& from, const std::string& to) {
    Connection source, target;
    if (sqlite3_open_v2(from.c_str(), &source.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_open_v2(to.c_str(), &target.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
        throw std::runtime_error("cannot open " + from + " or " + to);
    sqlite3_busy_timeout(target.db, 5000);
    sqlite3_backup* backup = sqlite3_backup_init(target.db, "main", source.db, "main");
    if (!backup)
        throw std::runtime_error(std::string("cannot copy the database: ") + sqlite3_errmsg(target.db));
    // -1 copies all remaining pages in one step. The result is kept, since the backup has to be
    // finished on failure too, before the error is thrown.
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw std::runtime_error("cannot copy the database: " + std::string(sqlite3_errstr(rc)));
}

std::string ChangedLines(const std::string& before, const std::string& after) {
    const auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            out.push_back(text.substr(start, end - start));
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<std::string> a = lines(before), b = lines(after);
    std::vector<std::string> gone, added;
    // set_difference needs both sides sorted and counts duplicates: a line held twice before and
    // once after is gone once. Lines A, B against B, C give "- A" and "+ C".
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(gone));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(added));
    std::string changes;
    for (const std::string& line : gone)
        changes += "- " + line + "\n";
    for (const std::string& line : added)
        changes += "+ " + line + "\n";
    return changes;
}
