/*
 * Reads a source cursor to its end in the constructor, keeping column names, declared types and
 * cell values, then serves the rows from memory. Next moves a position over the stored rows, and
 * the reads go through Cell, which looks at the row just before that position. ColumnType works on
 * the stored rows directly, so it needs no current row.
 */
#include "BufferedCursor.h"
#include "SqliteColumnTypes.h"
#include "db/oracle/OracleDateText.h"
#include <algorithm>

BufferedCursor::BufferedCursor(DbCursor& source) {
    const int count = source.ColumnCount();
    for (int i = 0; i < count; ++i) {
        names_.push_back(source.ColumnName(i));
        declTypes_.push_back(source.ColumnDeclType(i));
    }
    while (source.Next()) {
        std::vector<Variant> row;
        row.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            row.push_back(source.Value(i));
        rows_.push_back(std::move(row));
    }
}

bool BufferedCursor::Next() {
    // At the end the position stays put: with two rows a third call returns false and Cell still
    // gives the second row.
    if (next_ >= rows_.size()) return false;
    ++next_;
    return true;
}

const Variant& BufferedCursor::Cell(int i) const {
    if (next_ == 0) return ::Null;
    return rows_[next_ - 1][static_cast<size_t>(i)];
}

Variant BufferedCursor::Value(int i) const {
    return Cell(i);
}

// The typed reads give what SqliteValueAs makes of the value read, without a Variant copied.
bool BufferedCursor::IsNull(int i) const {
    return Cell(i).IsNull();
}

bool BufferedCursor::ReadInt64(int i, int64_t& out) const {
    const Variant& v = Cell(i);
    // A double, text or null value gives false and leaves out untouched.
    if (v.Type() != VarType::Integer && v.Type() != VarType::Int64) return false;
    out = v.AsInt64();
    return true;
}

bool BufferedCursor::ReadDouble(int i, double& out) const {
    const Variant& v = Cell(i);
    if (v.Type() != VarType::Double && v.Type() != VarType::Integer && v.Type() != VarType::Int64)
        return false;
    out = v.AsFloat();
    return true;
}

bool BufferedCursor::ReadDateTime(int i, TDateTime& out) const {
    const Variant& v = Cell(i);
    return v.Type() == VarType::String && oracle::TextToDateTime(v.AsString(), out);
}

Variant BufferedCursor::ValueAs(int i, TFieldType type) const {
    return SqliteValueAs(type, Value(i));
}

DbColumnType BufferedCursor::ColumnType(int i, DbTypeFrom from) {
    const DbColumnType declared = DeclaredColumnType(declTypes_[static_cast<size_t>(i)]);
    if (declared.type != ftUnknown) return declared;
    ValueTyper typer;
    // Without a known declared type the values decide: of ten rows FirstRow looks at one, of an
    // empty result at none.
    const size_t rows = from == DbTypeFrom::FirstRow ? std::min<size_t>(rows_.size(), 1) : rows_.size();
    for (size_t r = 0; r < rows; ++r)
        typer.Add(rows_[r][static_cast<size_t>(i)]);
    return typer.Type();
}
