/*
 * Turns column limits into the text of SQLite triggers and runs nothing itself: the caller
 * executes the returned statements. PrecisionTriggers joins the conditions of its columns into one
 * INSERT trigger and one UPDATE trigger, while LengthTriggers makes a set for each column, so that
 * its message can name the column. The checks run BEFORE the write and abort it; blank padding
 * runs AFTER, when there is a row to change.
 */
#include "PrecisionChecks.h"

#include "SqliteTarget.h"
#include "rtl/Conversions.h"
#include "rtl/StrUtils.h"

namespace oracle {

namespace {

// A quote inside the name is doubled so that the name stays one identifier: a"b becomes "a""b".
std::string Quoted(std::string_view name) {
    return '"' + StringReplace(std::string(name), "\"", "\"\"") + '"';
}

// The value of NEW.column is out of range once rounded to the scale, as Oracle rounds first.
std::string OutOfRange(const NumberColumn& c) {
    const std::string value = "NEW." + Quoted(c.name);
    // NUMBER(5,2) leaves 3 digits: a real is refused when its value rounded to 2 places reaches
    // 1e3, an integer outside -999 to 999. So 999.994 passes and 999.996 does not. NULL matches
    // neither typeof test and passes.
    const int digits = c.precision - c.scale; // before the decimal point
    std::string condition = "(typeof(" + value + ") = 'real' AND abs(round(" + value + ", " +
                            std::to_string(c.scale) + ")) >= 1e" + std::to_string(digits) + ")";
    if (digits < 19) { // no 64-bit integer reaches 10^19: only reals can exceed a longer precision
        // With no digit before the point, as in NUMBER(2,2), zero is the sole integer that fits.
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
    // Without a column, the WHEN clause and the UPDATE OF list would be empty and the SQL invalid.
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
    // The name must differ for columns added later: with IF NOT EXISTS, a second trigger of the
    // same name would be skipped silently and its columns left unchecked.
    const std::string prefix = table + "$PRECISION" + (tag.empty() ? "" : "$" + tag);
    return {"CREATE TRIGGER IF NOT EXISTS " + Quoted(prefix + "$INSERT") + " BEFORE INSERT ON " +
                Quoted(table) + body,
            "CREATE TRIGGER IF NOT EXISTS " + Quoted(prefix + "$UPDATE") + " BEFORE UPDATE OF " + updated +
                " ON " + Quoted(table) + body};
}

namespace {

// Oracle's name of a column in messages: "SCHEMA"."TABLE"."COLUMN".
std::string OracleColumnName(const std::string& table, const std::string& column) {
    return '"' + StringReplace(table, ".", "\".\"") + "\".\"" + column + '"';
}

} // namespace

std::vector<std::string> LengthTriggers(const std::string& table, const std::vector<TextColumn>& columns) {
    std::vector<std::string> out;
    for (const TextColumn& c : columns) {
        const std::string column = Quoted(c.name), length = std::to_string(c.length);
        const std::string prefix = table + "$LENGTH$" + c.name;
        // A NULL has a NULL length, so the condition is not true and the value passes.
        const std::string refuse = " WHEN length(NEW." + column + ") > " + length +
                                   " BEGIN SELECT RAISE(ABORT, " +
                                   QuotedStr("ORA-12899: value too large for column " +
                                             OracleColumnName(table, c.name) + " (maximum: " + length + ")") +
                                   "); END";
        out.push_back("CREATE TRIGGER IF NOT EXISTS " + Quoted(prefix + "$INSERT") + " BEFORE INSERT ON " +
                      Quoted(table) + refuse);
        out.push_back("CREATE TRIGGER IF NOT EXISTS " + Quoted(prefix + "$UPDATE") + " BEFORE UPDATE OF " +
                      column + " ON " + Quoted(table) + refuse);
        if (!c.fixed) continue;
        // For CHAR(5), 'AB' gets substr(5 blanks, 1, 5 - 2), three blanks. The row is found by
        // rowid, so the table must have one. The padded text has exactly the declared length, so
        // this update meets neither the refusing nor the padding condition again.
        const std::string pad = " WHEN length(NEW." + column + ") < " + length + " BEGIN UPDATE " +
                                Quoted(table) + " SET " + column + " = " + column + " || substr(" +
                                QuotedStr(std::string(static_cast<size_t>(c.length), ' ')) + ", 1, " +
                                length + " - length(" + column + ")) WHERE rowid = NEW.rowid; END";
        out.push_back("CREATE TRIGGER IF NOT EXISTS " + Quoted(prefix + "$PAD$INSERT") + " AFTER INSERT ON " +
                      Quoted(table) + pad);
        out.push_back("CREATE TRIGGER IF NOT EXISTS " + Quoted(prefix + "$PAD$UPDATE") + " AFTER UPDATE OF " +
                      column + " ON " + Quoted(table) + pad);
    }
    return out;
}

} // namespace oracle
