#pragma once
// The rows of a cursor read to its end and handed out afterwards: a statement of a request that
// runs under a savepoint has done all its work (and met any error) before the savepoint ends.
// Cells are kept as the engine gave them (kind, 8 bytes, texts in pieces), not as Variants; nothing
// is copied as the rows grow.
#include "db/Driver.h"
#include "db/PieceList.h"
#include <cstdint>
#include <string>
#include <vector>

class BufferedCursor : public DbCursor {
  public:
    explicit BufferedCursor(DbCursor& source);
    ~BufferedCursor() override;
    BufferedCursor(const BufferedCursor&) = delete;
    BufferedCursor& operator=(const BufferedCursor&) = delete;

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
    bool ReadText(int i, std::string_view& out) const override;

  private:
    enum class Kind : uint8_t { Null, Integer, Float, Text, Blob };
    struct Cell {
        Kind kind = Kind::Null;
        uint32_t length = 0; // of a text or blob
        uint64_t bits = 0;   // the integer, the double's bits, or where the text is kept
    };
    const Cell& At(size_t row, int i) const { return cells_[row * names_.size() + static_cast<size_t>(i)]; }
    const Cell& Current(int i) const; // a Null cell before the first row
    Variant Make(const Cell& c) const;
    static std::string_view TextOf(const Cell& c) {
        return std::string_view(reinterpret_cast<const char*>(c.bits), c.length);
    }
    uint64_t Keep(std::string_view text); // a copy of the text, where it stays
    void ReadAll(DbCursor& source, int count);
    void ReleaseTexts();
    std::vector<std::string> names_, declTypes_;
    PieceList<Cell> cells_;        // row after row
    std::vector<char*> texts_;     // pieces of the pool
    std::vector<char*> longTexts_; // each a text longer than a piece
    size_t textsUsed_ = 0;         // of the last piece of texts_
    size_t rows_ = 0;
    size_t next_ = 0; // the row Next moves to
};
