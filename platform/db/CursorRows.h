#pragma once
// Reading the rows of a driver's cursor into a dataset's column store, cell by cell through the
// cursor's typed reads; a cell the typed reads leave alone is read through ValueAs.
#include "ColumnStore.h"
#include "Driver.h"
#include <vector>

class CursorRowReader {
  public:
    // The field types of the store's columns, which are the cursor's columns.
    explicit CursorRowReader(std::vector<TFieldType> types);
    void Read(const DbCursor& cursor, ColumnStore& store, size_t row) const;

  private:
    std::vector<TFieldType> types_;
    std::vector<ColumnStore::Kind> kinds_;
    std::vector<bool> plainText_; // a text field the conversions hand over unchanged
};
