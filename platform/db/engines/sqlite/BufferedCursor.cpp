#include "BufferedCursor.h"
#include "SqliteColumnTypes.h"
#include "db/FieldFactory.h"
#include "db/oracle/OracleDateText.h"
#include <algorithm>
#include <bit>

BufferedCursor::BufferedCursor(DbCursor& source) {
    const int count = source.ColumnCount();
    for (int i = 0; i < count; ++i) {
        names_.push_back(source.ColumnName(i));
        declTypes_.push_back(source.ColumnDeclType(i));
    }
    // The source is a statement of the engine: it tells an integer (ReadInt64), a real (ReadDouble,
    // integers answered before) and a text (ReadText); what is left and not NULL is a blob. A
    // statement failing part-way raises here, where no destructor would give the kept texts back.
    try {
        ReadAll(source, count);
    } catch (...) {
        ReleaseTexts();
        throw;
    }
}

void BufferedCursor::ReadAll(DbCursor& source, int count) {
    while (source.Next()) {
        for (int i = 0; i < count; ++i) {
            Cell c;
            int64_t integer;
            double real;
            std::string_view text;
            if (source.ReadInt64(i, integer)) {
                c = {Kind::Integer, 0, static_cast<uint64_t>(integer)};
            } else if (source.ReadDouble(i, real)) {
                c = {Kind::Float, 0, std::bit_cast<uint64_t>(real)};
            } else if (source.ReadText(i, text)) {
                c = {Kind::Text, static_cast<uint32_t>(text.size()), Keep(text)};
            } else if (!source.IsNull(i)) {
                const std::string bytes = source.Value(i).AsString();
                c = {Kind::Blob, static_cast<uint32_t>(bytes.size()), Keep(bytes)};
            }
            cells_.push_back(c);
        }
        ++rows_;
    }
}

BufferedCursor::~BufferedCursor() {
    ReleaseTexts();
}

void BufferedCursor::ReleaseTexts() {
    piece_pool::GiveFrom(texts_, 0);
    texts_.clear();
    for (char* own : longTexts_)
        delete[] own;
    longTexts_.clear();
}

uint64_t BufferedCursor::Keep(std::string_view text) {
    char* at;
    if (text.size() > piece_pool::kPieceSize) { // longer than a piece: a place of its own
        at = longTexts_.emplace_back(new char[text.size()]);
    } else {
        if (texts_.empty() || textsUsed_ + text.size() > piece_pool::kPieceSize) { // never across two pieces
            texts_.push_back(static_cast<char*>(piece_pool::Take()));
            textsUsed_ = 0;
        }
        at = texts_.back() + textsUsed_;
        textsUsed_ += text.size();
    }
    std::copy(text.begin(), text.end(), at);
    return reinterpret_cast<uint64_t>(at);
}

bool BufferedCursor::Next() {
    if (next_ >= rows_) return false;
    ++next_;
    return true;
}

const BufferedCursor::Cell& BufferedCursor::Current(int i) const {
    static const Cell none;
    return next_ == 0 ? none : At(next_ - 1, i);
}

Variant BufferedCursor::Make(const Cell& c) const {
    switch (c.kind) {
    case Kind::Integer:
        return IntegerVariant(static_cast<int64_t>(c.bits));
    case Kind::Float:
        return Variant(std::bit_cast<double>(c.bits));
    case Kind::Text:
    case Kind::Blob:
        return Variant(std::string(TextOf(c)));
    case Kind::Null:
        break;
    }
    return ::Null;
}

Variant BufferedCursor::Value(int i) const {
    return Make(Current(i));
}

Variant BufferedCursor::ValueAs(int i, TFieldType type) const {
    return SqliteValueAs(type, Value(i));
}

// The typed reads give what the statement's own typed reads give.
bool BufferedCursor::IsNull(int i) const {
    return Current(i).kind == Kind::Null;
}

bool BufferedCursor::ReadInt64(int i, int64_t& out) const {
    const Cell& c = Current(i);
    if (c.kind != Kind::Integer) return false;
    out = static_cast<int64_t>(c.bits);
    return true;
}

bool BufferedCursor::ReadDouble(int i, double& out) const {
    const Cell& c = Current(i);
    if (c.kind == Kind::Integer)
        out = static_cast<double>(static_cast<int64_t>(c.bits));
    else if (c.kind == Kind::Float)
        out = std::bit_cast<double>(c.bits);
    else
        return false;
    return true;
}

bool BufferedCursor::ReadDateTime(int i, TDateTime& out) const {
    std::string_view text;
    return ReadText(i, text) && oracle::TextToDateTime(text, out);
}

bool BufferedCursor::ReadText(int i, std::string_view& out) const {
    const Cell& c = Current(i);
    if (c.kind != Kind::Text) return false;
    out = TextOf(c);
    return true;
}

DbColumnType BufferedCursor::ColumnType(int i, DbTypeFrom from) {
    const DbColumnType declared = DeclaredColumnType(declTypes_[static_cast<size_t>(i)]);
    if (declared.type != ftUnknown) return declared;
    ValueTyper typer;
    const size_t rows = from == DbTypeFrom::FirstRow ? std::min<size_t>(rows_, 1) : rows_;
    for (size_t r = 0; r < rows; ++r) {
        const Cell& c = At(r, i);
        switch (c.kind) {
        case Kind::Integer:
        case Kind::Float:
            typer.AddNumber();
            break;
        case Kind::Text:
        case Kind::Blob: // the engine hands a blob out as a text of its bytes
            typer.AddText(TextOf(c));
            break;
        case Kind::Null:
            break;
        }
    }
    return typer.Type();
}
