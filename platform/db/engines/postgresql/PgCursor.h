#pragma once
// The rows of one executed statement, read in full by the server's client library: values come as
// text and are typed from the result's column types, the empty text read as NULL (as Oracle keeps it).
#include "db/Driver.h"
#include "db/oracle/OracleColumnNames.h"
#include <vector>

struct pg_result;

class PgCursor : public DbCursor {
  public:
    explicit PgCursor(pg_result* result); // takes the result over; null for no rows, no columns
    ~PgCursor() override;
    PgCursor(const PgCursor&) = delete;
    PgCursor& operator=(const PgCursor&) = delete;

    int ColumnCount() const override;
    // Unquoted names come back from the server in lower case: they are given in Oracle's upper case.
    std::string ColumnName(int i) const override;
    // Oracle's names for the columns the engine names otherwise.
    void NameColumns(const oracle::ColumnNames& names) {
        renames_.Set(names, static_cast<size_t>(ColumnCount()));
    }
    std::string ColumnDeclType(int i) const override;
    // The field type the column's server type stands for, with a text's declared length; the
    // server types every column, so nothing is read ahead.
    DbColumnType ColumnType(int i, DbTypeFrom from) override;
    bool Next() override;
    Variant Value(int i) const override;
    bool IsNull(int i) const override;
    bool ReadInt64(int i, int64_t& out) const override;
    bool ReadDouble(int i, double& out) const override;
    bool ReadDateTime(int i, TDateTime& out) const override;
    bool ReadText(int i, std::string_view& out) const override;
    void ReadRow(const CursorRowReader& reader, ColumnStore& store, size_t row) const override;

  private:
    // What every cell of a column needs, asked of the result once.
    struct Column {
        unsigned oid = 0;
        bool integer = false; // an integer field holds it: a plain integer text reads as its value
        bool typed = false;   // read as something other than text (see TypedOnServer)
    };
    void CheckRow() const;
    // The typed reads of a cell's text (not NULL), `length` its bytes.
    bool IntegerOf(int i, const char* text, size_t length, int64_t& out) const;
    bool DoubleOf(int i, const char* text, size_t length, double& out) const;
    bool DateOf(int i, const char* text, TDateTime& out) const;
    pg_result* result_;
    std::vector<Column> columns_;
    int row_ = -1;
    oracle::ColumnRenames renames_;
};
