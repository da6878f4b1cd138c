#pragma once
// The values of one opening of a dataset, column by column: per column one array of 8-byte cells
// (integers, doubles, dates, Booleans, or a text's place in the column's one text buffer) and a
// bitmap of NULLs. A row holds no Variant: one is made only when a value is asked for as such.
// A cell keeps a value typed only when making the Variant back gives exactly the value that was
// stored; any other value (an Int64 that fits 32 bits, a number in a text column, Empty) is kept
// as it is, beside the column.
#include "DbTypes.h"
#include "PiecePool.h"
#include "rtl/Variant.h"
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ColumnStore {
  public:
    enum class Kind : uint8_t { Integer, Float, Date, Boolean, Text, Other };
    static Kind KindOf(TFieldType type);

    ColumnStore() = default;
    ~ColumnStore();
    ColumnStore(const ColumnStore&) = delete;
    ColumnStore& operator=(const ColumnStore&) = delete;

    void AddColumn(TFieldType type);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    Kind KindAt(int col) const { return columns_[static_cast<size_t>(col)].kind; }
    size_t RowCount() const { return rows_; }
    size_t AppendRow(); // every cell NULL; returns the row
    void ClearRows();   // the columns stay, the values go
    // Leaves one row for a forward-only reader, which writes every cell of row 0 anew for each row
    // it reads (a NULL too): only the room the texts took is taken back, no cell is cleared.
    void ReuseOneRow();

    // Reading
    bool IsNull(size_t row, int col) const {
        return (columns_[static_cast<size_t>(col)].nulls[row / 64] >> (row % 64)) & 1;
    }
    // The value kept as it is (not typed) in a cell, or nullptr when the cell is typed or NULL.
    const Variant* Untyped(size_t row, int col) const {
        const Column& c = columns_[static_cast<size_t>(col)];
        if (c.untyped.empty()) return nullptr;
        const auto it = c.untyped.find(row);
        return it == c.untyped.end() ? nullptr : &it->second;
    }
    // The typed cell, by the column's kind (only for a cell neither NULL nor untyped).
    int64_t Integer(size_t row, int col) const { return static_cast<int64_t>(Cell(row, col)); }
    double Float(size_t row, int col) const { return std::bit_cast<double>(Cell(row, col)); }
    std::string_view Text(size_t row, int col) const {
        const uint64_t cell = Cell(row, col);
        const char* piece = columns_[static_cast<size_t>(col)].texts[cell >> kPlaceBits];
        return std::string_view(piece + ((cell >> kLengthBits) & kOffsetMask), cell & kLengthMask);
    }
    Variant Value(size_t row, int col) const;

    // Writing
    void SetNull(size_t row, int col) {
        Column& c = columns_[static_cast<size_t>(col)];
        c.nulls[row / 64] |= uint64_t{1} << (row % 64);
        if (!c.untyped.empty()) c.untyped.erase(row);
    }
    void SetInteger(size_t row, int col, int64_t v) { SetTyped(row, col, static_cast<uint64_t>(v)); }
    void SetFloat(size_t row, int col, double v) { SetTyped(row, col, std::bit_cast<uint64_t>(v)); }
    void SetDate(size_t row, int col, TDateTime v) { SetFloat(row, col, v.Value); }
    void SetText(size_t row, int col, std::string_view v); // of a column of kind Text
    void Set(size_t row, int col, const Variant& v);
    void SetRow(size_t row, const std::vector<Variant>& values);
    // Whether any value of the column is kept untyped.
    bool HasUntyped(int col) const { return !columns_[static_cast<size_t>(col)].untyped.empty(); }
    // Gives the column the kind of `type`, each value written again as `convert` gives it: for a
    // column whose type the rows read after the first widened (rare, so each value goes through a
    // Variant).
    void Retype(int col, TFieldType type, const std::function<Variant(const Variant&)>& convert);
    void ReadRow(size_t row, std::vector<Variant>& values) const;

    // Cells and texts live in pieces of this size taken from a process-wide pool, given back at
    // close: the next opening finds them already paged in, and no array is ever copied to grow.
    // A column's first rows and first texts take a small piece of their own, so that the many
    // small openings of a screen hold little.
    static constexpr size_t kPieceSize = piece_pool::kPieceSize;
    static constexpr size_t kFirstRows = 256;

  private:
    static constexpr size_t kPieceRows = kPieceSize / sizeof(uint64_t);
    static constexpr size_t kFirstTexts = 4096;
    static constexpr size_t kLongestText = kPieceSize / 4; // longer texts are kept untyped
    // A text cell: its piece, its offset in the piece and its length.
    static constexpr int kLengthBits = 17, kOffsetBits = 17, kPlaceBits = kLengthBits + kOffsetBits;
    static constexpr uint64_t kLengthMask = (uint64_t{1} << kLengthBits) - 1;
    static constexpr uint64_t kOffsetMask = (uint64_t{1} << kOffsetBits) - 1;
    struct Column {
        Kind kind = Kind::Other;
        std::vector<uint64_t*> cells; // the first piece holds kFirstRows, the others kPieceRows
        std::vector<uint64_t> nulls;  // one bit a row
        std::vector<char*> texts;     // a rewritten text is appended; pieces go with the opening
        size_t textsUsed = 0;         // in the last piece of texts
        std::unordered_map<size_t, Variant> untyped;
    };
    static size_t PieceOf(size_t row) { return row < kFirstRows ? 0 : 1 + (row - kFirstRows) / kPieceRows; }
    static size_t IndexIn(size_t row) { return row < kFirstRows ? row : (row - kFirstRows) % kPieceRows; }
    uint64_t Cell(size_t row, int col) const {
        return columns_[static_cast<size_t>(col)].cells[PieceOf(row)][IndexIn(row)];
    }
    void SetTyped(size_t row, int col, uint64_t cell) {
        Column& c = columns_[static_cast<size_t>(col)];
        c.cells[PieceOf(row)][IndexIn(row)] = cell;
        c.nulls[row / 64] &= ~(uint64_t{1} << (row % 64));
        if (!c.untyped.empty()) c.untyped.erase(row);
    }
    void Release(Column& c, bool keepFirst);
    std::vector<Column> columns_;
    std::vector<int> textColumns_; // the columns of kind Text, the only ones with texts
    size_t rows_ = 0;
};
