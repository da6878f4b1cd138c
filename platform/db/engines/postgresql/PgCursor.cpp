/*
 * Turns the text cells of a libpq result into values for the data layer. The constructor asks the
 * result once for what the typed reads need to know of each column, and Next moves a row index
 * that each cell read checks first through CheckRow. Value converts by server type and throws on a
 * number or date it cannot read, while the Read methods return false for what they do not handle,
 * so that the caller turns to Value. ReadRow fills one row of a column store through the same
 * parsing helpers, so a change to a helper reaches both ways of reading.
 */
#include "PgCursor.h"

#include "PgTypes.h"
#include "db/CursorRows.h"
#include "db/oracle/OracleDateText.h"
#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "rtl/StrUtils.h"
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <libpq-fe.h>

namespace {

// "\x0a1b..." (the server's hex form of bytes) into the bytes.
std::string HexBytes(const char* text, int length) {
    size_t size = 0;
    // libpq allocates these bytes, so they are copied out with their size, since they may hold
    // zeros, and then released with PQfreemem. The length argument serves only the error message.
    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
    if (!bytes)
        throw EDBEngineError("Cannot read a binary value of " + std::to_string(length) + " characters");
    std::string out(reinterpret_cast<const char*>(bytes), size);
    PQfreemem(bytes);
    return out;
}

// Text without a point or exponent is tried as a 64-bit integer first, so "42" stays exact.
// "3.50", or a text TryStrToInt64 refuses, becomes a double, which may round long numbers.
Variant Number(const char* text) {
    int64_t integer = 0;
    if (!std::strpbrk(text, ".eE") && TryStrToInt64(text, integer)) return Variant(integer);
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text) throw EDBEngineError(std::string("Cannot read the number ") + text);
    return Variant(value);
}

} // namespace

namespace {
// The types Value reads as something other than plain text: those with a field type of their own.
bool TypedOnServer(unsigned oid) {
    // Asked with no modifier and no table, so a table's TEXT column, a memo field to ColumnType,
    // still counts as plain text here.
    return PgFieldType(oid, -1, false) != ftString;
}
} // namespace

PgCursor::PgCursor(pg_result* result) : result_(result) {
    // A null result has no columns, so the loop does not run and columns_ stays empty.
    for (int i = 0; i < ColumnCount(); ++i) {
        const unsigned oid = PQftype(result_, i);
        const TFieldType type = PgFieldType(oid, PQfmod(result_, i), PQftable(result_, i) != InvalidOid);
        // A boolean has a small integer's field type, but its text is 't' or 'f', which no integer
        // parse takes, so it is left to Value. NUMERIC(9) counts as an integer here, NUMERIC(9,2)
        // does not.
        const bool integer =
            oid != pgtype::Bool && (type == ftSmallint || type == ftInteger || type == ftLargeint);
        columns_.push_back({oid, integer, TypedOnServer(oid)});
    }
}

PgCursor::~PgCursor() {
    PQclear(result_);
}

int PgCursor::ColumnCount() const {
    return result_ ? PQnfields(result_) : 0;
}

std::string PgCursor::ColumnName(int i) const {
    if (const std::string* renamed = renames_.Of(i)) return *renamed;
    const std::string name = PQfname(result_, i);
    // "descricao" is given as "DESCRICAO", while "Total", which must have been quoted to keep its
    // capital, stays as it is.
    return name == LowerCase(name) ? UpperCase(name) : name;
}

std::string PgCursor::ColumnDeclType(int i) const {
    // PQftable gives InvalidOid for a computed column, so a TEXT expression is declared VARCHAR2
    // and a table's TEXT column CLOB.
    return PgDeclaredType(PQftype(result_, i), PQfmod(result_, i), PQftable(result_, i) != InvalidOid);
}

DbColumnType PgCursor::ColumnType(int i, DbTypeFrom) {
    const unsigned oid = PQftype(result_, i);
    const int typmod = PQfmod(result_, i);
    DbColumnType column{PgFieldType(oid, typmod, PQftable(result_, i) != InvalidOid), 0};
    // A VARCHAR(n) or CHAR(n) carries its length plus the four bytes of the modifier's header.
    if ((oid == pgtype::VarChar || oid == pgtype::BpChar) && typmod >= 4) column.size = typmod - 4;
    return column;
}

bool PgCursor::Next() {
    if (!result_ || row_ + 1 >= PQntuples(result_)) {
        // Past the last row the index rests on the row count, so CheckRow refuses further reads
        // and another Next returns false again.
        row_ = result_ ? PQntuples(result_) : 0;
        return false;
    }
    ++row_;
    return true;
}

void PgCursor::CheckRow() const {
    // Also catches a read before the first Next, when row_ is still -1. The column index is not
    // checked here.
    if (!result_ || row_ < 0 || row_ >= PQntuples(result_)) throw EDBEngineError("No current row");
}

Variant PgCursor::Value(int i) const {
    CheckRow();
    // PQgetvalue gives an empty string for NULL too, so the flag has to be asked first.
    if (PQgetisnull(result_, row_, i)) return Variant::Null();
    const char* text = PQgetvalue(result_, row_, i);
    switch (PQftype(result_, i)) {
    case pgtype::Bool:
        return Variant(text[0] == 't');
    case pgtype::Int2:
    case pgtype::Int4:
    case pgtype::Int8:
    case pgtype::Oid:
    case pgtype::Float4:
    case pgtype::Float8:
    case pgtype::Numeric:
        return Number(text);
    case pgtype::Date:
    case pgtype::Timestamp:
    case pgtype::TimestampTz: {
        TDateTime date;
        if (!oracle::TextToDateTime(text, date))
            throw EDBEngineError(std::string("Cannot read the date ") + text);
        return Variant(date);
    }
    case pgtype::Bytea:
        // Empty bytes stay an empty value: only the types of the default case read empty as NULL,
        // and IsNull draws the same line through the typed flag.
        return Variant(HexBytes(text, PQgetlength(result_, row_, i)));
    default:
        if (text[0] == '\0') return Variant::Null(); // Oracle keeps no empty text
        return Variant(std::string(text, static_cast<size_t>(PQgetlength(result_, row_, i))));
    }
}

// The typed reads give what Value and the field conversions make of the text, and leave every
// other case (a text that does not parse) to them.
bool PgCursor::IsNull(int i) const {
    CheckRow();
    if (PQgetisnull(result_, row_, i)) return true;
    return !columns_[static_cast<size_t>(i)].typed && PQgetlength(result_, row_, i) == 0;
}

// Every column an integer field holds (NUMBER(p) comes as NUMERIC), as the embedded engine reads
// its integers: a text that is not a plain integer is left to Value.
bool PgCursor::ReadInt64(int i, int64_t& out) const {
    CheckRow();
    if (PQgetisnull(result_, row_, i)) return false;
    return IntegerOf(i, PQgetvalue(result_, row_, i), static_cast<size_t>(PQgetlength(result_, row_, i)),
                     out);
}

bool PgCursor::ReadDouble(int i, double& out) const {
    CheckRow();
    if (PQgetisnull(result_, row_, i)) return false;
    return DoubleOf(i, PQgetvalue(result_, row_, i), static_cast<size_t>(PQgetlength(result_, row_, i)), out);
}

bool PgCursor::ReadDateTime(int i, TDateTime& out) const {
    CheckRow();
    return !PQgetisnull(result_, row_, i) && DateOf(i, PQgetvalue(result_, row_, i), out);
}

bool PgCursor::ReadText(int i, std::string_view& out) const {
    CheckRow();
    // False stands for NULL, a typed column and, below, an empty text alike; the caller needs
    // IsNull to tell them apart.
    if (PQgetisnull(result_, row_, i) || columns_[static_cast<size_t>(i)].typed) return false;
    const int length = PQgetlength(result_, row_, i);
    if (length == 0) return false;
    // The view points into the result, so it lasts only as long as this cursor.
    out = std::string_view(PQgetvalue(result_, row_, i), static_cast<size_t>(length));
    return true;
}

bool PgCursor::IntegerOf(int i, const char* text, size_t length, int64_t& out) const {
    if (!columns_[static_cast<size_t>(i)].integer) return false;
    // The whole text must be used: "42.5" stops at the point and gives false, though out already
    // holds 42, so out means nothing after a false.
    const auto [at, error] = std::from_chars(text, text + length, out);
    return error == std::errc() && at == text + length;
}

bool PgCursor::DoubleOf(int i, const char* text, size_t length, double& out) const {
    const unsigned oid = columns_[static_cast<size_t>(i)].oid;
    // Integer columns are refused, while NUMERIC is taken whatever its scale.
    if (oid != pgtype::Float4 && oid != pgtype::Float8 && oid != pgtype::Numeric) return false;
    const auto [at, error] = std::from_chars(text, text + length, out);
    // from_chars also parses "NaN" and "Infinity"; these are turned away here and left to Value.
    return error == std::errc() && at == text + length && std::isfinite(out);
}

bool PgCursor::DateOf(int i, const char* text, TDateTime& out) const {
    const unsigned oid = columns_[static_cast<size_t>(i)].oid;
    if (oid != pgtype::Date && oid != pgtype::Timestamp && oid != pgtype::TimestampTz) return false;
    return oracle::TextToDateTime(text, out);
}

// The typed reads of ReadCells, each cell's NULL flag, text and length asked of the result once.
void PgCursor::ReadRow(const CursorRowReader& reader, ColumnStore& store, size_t row) const {
    CheckRow();
    const std::vector<CursorRowReader::Column>& columns = reader.Columns();
    // The reader must have no more columns than the result, as its indexes go into columns_
    // unchecked. The row argument is the store's row; the cells come from the cursor's current
    // one.
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const CursorRowReader::Column& column = columns[static_cast<size_t>(i)];
        const bool typed = columns_[static_cast<size_t>(i)].typed;
        if (PQgetisnull(result_, row_, i)) {
            store.SetNull(row, i);
            continue;
        }
        const char* text = PQgetvalue(result_, row_, i);
        const auto length = static_cast<size_t>(PQgetlength(result_, row_, i));
        if (!typed && length == 0) { // Oracle keeps no empty text
            store.SetNull(row, i);
            continue;
        }
        // In this switch, continue means the cell is stored, and break sends it on to ReadOther
        // below. A text "1.5" met by an Integer column, for example, fails IntegerOf and takes
        // that path.
        switch (column.kind) {
        case ColumnStore::Kind::Integer: {
            int64_t v;
            if (!IntegerOf(i, text, length, v)) break;
            store.SetInteger(row, i, v);
            continue;
        }
        case ColumnStore::Kind::Float: {
            double v;
            if (!DoubleOf(i, text, length, v)) break;
            store.SetFloat(row, i, v);
            continue;
        }
        case ColumnStore::Kind::Date: {
            TDateTime v;
            if (!DateOf(i, text, v)) break;
            store.SetDate(row, i, v);
            continue;
        }
        case ColumnStore::Kind::Text:
            // A typed column's text is the server's own notation, such as 't' for a boolean, so it
            // is not stored as it stands.
            if (!column.plainText || typed) break;
            store.SetText(row, i, std::string_view(text, length));
            continue;
        default:
            break;
        }
        reader.ReadOther(*this, store, row, i);
    }
}
