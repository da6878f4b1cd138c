/*
 * Writes, reads back and recycles the cells of a dataset opening. Set puts a value in the typed
 * cell when the column's kind can give it back exactly, and otherwise in the column's untyped map;
 * Value looks at the NULL bit, then the map, then the cell. A new row is NULL in every column, and
 * a cell's bits mean nothing until a typed write clears its NULL bit. A column's first pieces are
 * allocated and deleted here, while later ones are borrowed from the piece pool. Rows and columns
 * must exist before they are read or written.
 */
#include "ColumnStore.h"
#include "FieldFactory.h"
#include "PiecePool.h"
#include <algorithm>
#include <cstdint>

ColumnStore::Kind ColumnStore::KindOf(TFieldType type) {
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
        return Kind::Integer;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        return Kind::Float;
    case ftDate:
    case ftTime:
    case ftDateTime:
        return Kind::Date;
    case ftBoolean:
        return Kind::Boolean;
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftMemo:
    case ftFmtMemo:
    case ftBlob:
    case ftGraphic:
    case ftBytes:
    case ftVarBytes:
    case ftTypedBinary:
        return Kind::Text;
    // Types not listed have no typed form, so their non-NULL values all go to the untyped map.
    default:
        return Kind::Other;
    }
}

ColumnStore::~ColumnStore() {
    for (Column& c : columns_)
        Release(c, false);
}

// The first piece of cells and of texts is the column's own, kept unless the column goes; the
// others go back to the pool.
void ColumnStore::Release(Column& c, bool keepFirst) {
    piece_pool::GiveFrom(c.cells, 1); // all but the first
    piece_pool::GiveFrom(c.texts, 1);
    if (!keepFirst) {
        if (!c.cells.empty()) delete[] c.cells[0];
        if (!c.texts.empty()) delete[] c.texts[0];
        c.cells.clear();
        c.texts.clear();
    }
    c.textsUsed = 0;
    c.nulls.clear();
    if (!c.untyped.empty()) c.untyped.clear();
}

void ColumnStore::AddColumn(TFieldType type) {
    Column& c = columns_.emplace_back();
    c.kind = KindOf(type);
    // New columns have the highest index, so the list stays in ascending order, which the binary
    // search in Retype needs.
    if (c.kind == Kind::Text) textColumns_.push_back(ColumnCount() - 1);
    const size_t rows = rows_;
    rows_ = 0;
    for (size_t r = 0; r < rows; ++r) { // a column added to rows already there: NULL in each
        // A piece is added at each row that begins one: row 0, row 256, then every kPieceRows
        // rows. The bitmap gets a new word every 64 rows.
        if (IndexIn(r) == 0)
            c.cells.push_back(r == 0 ? new uint64_t[kFirstRows] : static_cast<uint64_t*>(piece_pool::Take()));
        if (r % 64 == 0) c.nulls.push_back(0);
        c.nulls[r / 64] |= uint64_t{1} << (r % 64);
    }
    rows_ = rows;
}

size_t ColumnStore::AppendRow() {
    const size_t row = rows_++;
    const bool newPiece = IndexIn(row) == 0;
    const bool newWord = row % 64 == 0;
    for (Column& c : columns_) {
        // Row 256, for example, has index 0 in piece 1, so a second piece is taken. After
        // ClearRows, row 0 finds piece 0 still there and allocates nothing.
        if (newPiece && PieceOf(row) == c.cells.size()) // the first piece may be there already
            c.cells.push_back(row == 0 ? new uint64_t[kFirstRows]
                                       : static_cast<uint64_t*>(piece_pool::Take()));
        if (newWord) c.nulls.push_back(0);
        c.nulls[row / 64] |= uint64_t{1} << (row % 64);
    }
    return row;
}

void ColumnStore::ReuseOneRow() {
    if (rows_ != 1) {
        ClearRows();
        AppendRow();
        return;
    }
    // The old cells, NULL bits and untyped values stay, since the next write to each cell replaces
    // them. Texts are different: each write appends, so without this rewind a long forward read
    // would keep taking pieces.
    for (const int col : textColumns_) {
        Column& c = columns_[static_cast<size_t>(col)];
        c.textsUsed = 0; // the first piece of texts is reused
        if (c.texts.size() > 1) piece_pool::GiveFrom(c.texts, 1);
    }
}

void ColumnStore::ClearRows() {
    for (Column& c : columns_)
        Release(c, true);
    rows_ = 0;
}

Variant ColumnStore::Value(size_t row, int col) const {
    if (IsNull(row, col)) return ::Null;
    // Set leaves the old bits in the cell when it keeps a value untyped, so the map must be asked
    // before the cell is read.
    if (const Variant* v = Untyped(row, col)) return *v;
    switch (KindAt(col)) {
    case Kind::Integer:
        return IntegerVariant(Integer(row, col));
    case Kind::Float:
        return Variant(Float(row, col));
    case Kind::Date:
        return Variant(TDateTime(Float(row, col)));
    case Kind::Boolean:
        return Variant(Cell(row, col) != 0);
    case Kind::Text:
        return Variant(std::string(Text(row, col)));
    case Kind::Other:
        break;
    }
    return ::Null; // an Other column keeps every value untyped
}

void ColumnStore::SetText(size_t row, int col, std::string_view v) {
    Column& c = columns_[static_cast<size_t>(col)];
    if (v.size() > kLongestText) {
        // Set applies the same length limit and puts such a text in the untyped map, so the two
        // methods do not call each other endlessly.
        Set(row, col, Variant(std::string(v))); // longer than a cell can place: kept as it is
        return;
    }
    if (c.texts.empty()) {
        c.texts.push_back(new char[kFirstTexts]);
        c.textsUsed = 0;
    }
    // The first piece holds 4096 bytes, later ones kPieceSize. With 4000 bytes used, a text of 200
    // goes to offset 0 of a new piece and the last 96 bytes stay unused.
    if (c.textsUsed + v.size() > (c.texts.size() == 1 ? kFirstTexts : kPieceSize)) {
        c.texts.push_back(static_cast<char*>(piece_pool::Take())); // a text never straddles two pieces
        c.textsUsed = 0;
    }
    std::copy(v.begin(), v.end(), c.texts.back() + c.textsUsed);
    // Piece 1, offset 10 and length 3 become 1 << 34 | 10 << 17 | 3, which Text() takes apart
    // again. An empty text is stored with length 0 and is not NULL.
    SetTyped(row, col,
             uint64_t{c.texts.size() - 1} << kPlaceBits | uint64_t{c.textsUsed} << kLengthBits | v.size());
    c.textsUsed += v.size();
}

void ColumnStore::Set(size_t row, int col, const Variant& v) {
    Column& c = columns_[static_cast<size_t>(col)];
    const VarType type = v.Type();
    if (type == VarType::Null) return SetNull(row, col);
    switch (c.kind) {
    case Kind::Integer:
        // Made back as IntegerVariant: an Int64 within 32 bits would come back as Integer.
        if (type == VarType::Integer) return SetInteger(row, col, v.AsInteger());
        // An Int64 of 5 is therefore kept untyped, while 5000000000 goes into the cell.
        if (type == VarType::Int64 && IntegerVariant(v.AsInt64()).Type() == VarType::Int64)
            return SetInteger(row, col, v.AsInt64());
        break;
    case Kind::Float:
        if (type == VarType::Double) return SetFloat(row, col, v.AsFloat());
        break;
    case Kind::Date:
        if (type == VarType::Date) return SetDate(row, col, v.AsDateTime());
        break;
    case Kind::Boolean:
        if (type == VarType::Boolean) return SetTyped(row, col, v.AsBoolean() ? 1 : 0);
        break;
    case Kind::Text:
        if (type == VarType::String) {
            const std::string text = v.AsString();
            if (text.size() <= kLongestText) return SetText(row, col, text);
        }
        break;
    case Kind::Other:
        break;
    }
    // The NULL bit must be cleared here too, as Value checks it before the map. An Empty variant
    // also arrives here and stays distinct from NULL.
    c.nulls[row / 64] &= ~(uint64_t{1} << (row % 64));
    c.untyped.insert_or_assign(row, v);
}

void ColumnStore::Retype(int col, TFieldType type, const std::function<Variant(const Variant&)>& convert) {
    // Every value is converted and copied out first, because the writes at the end reuse the same
    // cells and the same first piece of texts. NULL cells are not passed to convert and keep their
    // bit.
    std::vector<std::pair<size_t, Variant>> values;
    for (size_t row = 0; row < rows_; ++row)
        if (!IsNull(row, col)) values.emplace_back(row, convert(Value(row, col)));
    Column& c = columns_[static_cast<size_t>(col)];
    piece_pool::GiveFrom(c.texts, 1); // the first piece of texts is reused
    c.textsUsed = 0;
    c.untyped.clear();
    const bool wasText = c.kind == Kind::Text;
    c.kind = KindOf(type);
    // ReuseOneRow rewinds only the columns in this list, so it must follow a change to or from
    // text, in ascending order.
    if (wasText != (c.kind == Kind::Text)) {
        if (wasText)
            std::erase(textColumns_, col);
        else
            textColumns_.insert(std::upper_bound(textColumns_.begin(), textColumns_.end(), col), col);
    }
    // Set decides again for each value, so one that does not fit the new kind is kept untyped.
    for (const auto& [row, v] : values)
        Set(row, col, v);
}

void ColumnStore::SetRow(size_t row, const std::vector<Variant>& values) {
    // Surplus values are ignored, and columns without a value keep what they had, which is NULL in
    // a row just appended.
    for (int col = 0; col < ColumnCount() && col < static_cast<int>(values.size()); ++col)
        Set(row, col, values[static_cast<size_t>(col)]);
}

void ColumnStore::ReadRow(size_t row, std::vector<Variant>& values) const {
    values.clear();
    values.reserve(columns_.size());
    for (int col = 0; col < ColumnCount(); ++col)
        values.push_back(Value(row, col));
}
