#pragma once
// The rows of a cursor read to its end and handed out afterwards: a statement of a request that
// runs under a savepoint has done all its work (and met any error) before the savepoint ends.
#include "db/Driver.h"
#include <vector>

class BufferedCursor : public DbCursor {
  public:
    explicit BufferedCursor(DbCursor& source);

    int ColumnCount() const override { return static_cast<int>(names_.size()); }
    std::string ColumnName(int i) const override { return names_[static_cast<size_t>(i)]; }
    std::string ColumnDeclType(int i) const override { return declTypes_[static_cast<size_t>(i)]; }
    DbColumnType ColumnType(int i, DbTypeFrom from) override;
    bool Next() override;
    Variant Value(int i) const override;
    Variant ValueAs(int i, TFieldType type) const override;
    bool IsNull(int i) const override;
    bool ReadInt64(int i, int64_t& out) const override;
    bool ReadDouble(int i, double& out) const override;
    bool ReadDateTime(int i, TDateTime& out) const override;

  private:
    const Variant& Cell(int i) const; // Null before the first row
    std::vector<std::string> names_, declTypes_;
    std::vector<std::vector<Variant>> rows_;
    size_t next_ = 0; // the row Next moves to
};
