#include "BufferedCursor.h"
#include "SqliteColumnTypes.h"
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
    if (next_ >= rows_.size()) return false;
    ++next_;
    return true;
}

Variant BufferedCursor::Value(int i) const {
    if (next_ == 0) return ::Null; // before the first row
    return rows_[next_ - 1][static_cast<size_t>(i)];
}

Variant BufferedCursor::ValueAs(int i, TFieldType type) const {
    return SqliteValueAs(type, Value(i));
}

DbColumnType BufferedCursor::ColumnType(int i, DbTypeFrom from) {
    const DbColumnType declared = DeclaredColumnType(declTypes_[static_cast<size_t>(i)]);
    if (declared.type != ftUnknown) return declared;
    ValueTyper typer;
    const size_t rows = from == DbTypeFrom::FirstRow ? std::min<size_t>(rows_.size(), 1) : rows_.size();
    for (size_t r = 0; r < rows; ++r)
        typer.Add(rows_[r][static_cast<size_t>(i)]);
    return typer.Type();
}
