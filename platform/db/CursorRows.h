#pragma once
// Reading the rows of a driver's cursor into a dataset's column store, cell by cell through the
// cursor's typed reads (or the driver's own reading of a row); a cell the typed reads leave alone
// is read through ValueAs.
#include "ColumnStore.h"
#include "Driver.h"
#include <vector>

class CursorRowReader {
  public:
    // The field types of the store's columns, which are the cursor's columns; `mayWiden` marks
    // those whose type the cursor may still widen (DbCursor::TypeMayWiden): a value its typed reads
    // leave alone is kept as Value gives it, for KeptAs to convert once the type is known.
    CursorRowReader(const std::vector<TFieldType>& types, const std::vector<bool>& mayWiden = {});
    // Writes every cell of the row, a NULL too: the row may hold the values of another.
    void Read(const DbCursor& cursor, ColumnStore& store, size_t row) const {
        cursor.ReadRow(*this, store, row);
    }
    // Read cell by cell through the cursor's typed reads.
    void ReadCells(const DbCursor& cursor, ColumnStore& store, size_t row) const;

    struct Column {
        TFieldType type;
        ColumnStore::Kind kind;
        bool plainText; // a text field the conversions hand over unchanged
        bool mayWiden;
    };
    const std::vector<Column>& Columns() const { return columns_; }
    // A cell that is not NULL and that the typed reads leave alone: through ValueAs, or Value for a
    // column whose type may widen.
    void ReadOther(const DbCursor& cursor, ColumnStore& store, size_t row, int i) const {
        const Column& column = columns_[static_cast<size_t>(i)];
        store.Set(row, i, column.mayWiden ? cursor.Value(i) : cursor.ValueAs(i, column.type));
    }

  private:
    std::vector<Column> columns_;
};
