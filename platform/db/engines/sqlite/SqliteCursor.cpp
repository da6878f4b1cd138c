/*
 * Runs one prepared statement borrowed from the StatementCache and hands out its rows. The
 * constructor binds the parameters; Start takes the first step and holds back a row it finds,
 * which the first Next then delivers. Cells are read straight from the statement's current row, by
 * typed reads where the stored kind fits and through a converted Variant otherwise. Once a column
 * has to be typed from all rows, a BufferedCursor takes over the rest of the statement, and the
 * reading methods answer from it instead.
 */
#include "SqliteCursor.h"
#include "BufferedCursor.h"
#include "db/CursorRows.h"
#include "db/FieldFactory.h"
#include "db/SqlLexer.h"
#include "db/oracle/OracleDateText.h"
#include "rtl/Exceptions.h"
#include <sqlite3.h>

SqliteCursor::SqliteCursor(sqlite3* db, std::shared_ptr<StatementCache> cache, std::string_view sql,
                           const TParams& params, bool reuse)
    : db_(db), cache_(std::move(cache)), lease_(cache_->Take(sql, reuse)), stmt_(lease_.stmt),
      consumed_(lease_.consumed) {
    // A text that holds no statement gives a null statement, so there is nothing to bind.
    if (!stmt_) return;
    try {
        Bind(params);
    } catch (...) {
        cache_->Give(lease_); // the destructor does not run for a constructor that fails
        throw;
    }
}

SqliteCursor::~SqliteCursor() {
    cache_->Give(lease_);
}

// SqliteConnection::Execute asks this before it runs each statement of a group under its
// savepoint. END counts too, since the engine takes it as another word for COMMIT.
bool SqliteCursor::ControlsTransaction() const {
    const char* sql = stmt_ ? sqlite3_sql(stmt_) : nullptr;
    if (!sql) return false;
    const std::string word = FirstSqlWord(sql);
    for (const char* control : {"BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE"})
        if (word == control) return true;
    return false;
}

// The engine keeps only the message of the latest call on the connection, so this must come before
// any other call on it.
void SqliteCursor::Fail() const {
    throw EDBEngineError(sqlite3_errmsg(db_));
}

void SqliteCursor::Bind(const TParams& params) {
    const std::vector<int>& places = places_.Of(stmt_, params);
    // The engine numbers parameters from 1 and the vector starts at 0: parameter 1 takes
    // places[0].
    for (int k = 1; k <= static_cast<int>(places.size()); ++k) {
        const int place = places[static_cast<size_t>(k - 1)];
        if (place == ParameterPlaces::kPositional)
            throw EDBEngineError("Positional parameters are not supported");
        // The engine's name includes the leading mark, as in :ID, and the + 1 skips it.
        if (place == ParameterPlaces::kNotFound)
            throw EDatabaseError("Parameter '" + std::string(sqlite3_bind_parameter_name(stmt_, k) + 1) +
                                 "' not found");
        const TParam* p = &params[place];
        // A parameter with neither a type nor a value is refused; one with a declared type gets
        // past this test even when it was never bound.
        if (p->DataType == ftUnknown && !p->Bound())
            throw EDatabaseError("No value for parameter '" + p->Name + "'");
        const Variant& v = p->Value();
        int rc = SQLITE_OK;
        if (p->IsNull()) {
            rc = sqlite3_bind_null(stmt_, k);
        } else {
            // The binding type, not the kind of value the Variant holds, decides how the engine
            // stores it.
            const TFieldType t = BindingType(*p);
            try {
                switch (t) {
                case ftSmallint:
                case ftInteger:
                case ftWord:
                case ftLargeint:
                case ftAutoInc:
                case ftBoolean:
                    rc = sqlite3_bind_int64(stmt_, k, v.AsInt64());
                    break;
                case ftFloat:
                case ftCurrency:
                case ftBCD:
                    rc = sqlite3_bind_double(stmt_, k, v.AsFloat());
                    break;
                case ftDate:
                case ftTime:
                case ftDateTime: {
                    // The text lies in this local buffer, so SQLITE_TRANSIENT is needed to make
                    // the engine copy it before the block ends.
                    char buffer[40];
                    const std::string_view iso = oracle::DateTimeToText(v.AsDateTime(), buffer);
                    rc = sqlite3_bind_text(stmt_, k, iso.data(), static_cast<int>(iso.size()),
                                           SQLITE_TRANSIENT);
                    break;
                }
                case ftBlob:
                case ftGraphic:
                case ftBytes:
                case ftVarBytes: {
                    // The length is passed on its own, so zero bytes inside the value survive. An
                    // empty value becomes a blob of length zero, not NULL as an empty text does.
                    const std::string bytes = v.AsString();
                    rc = sqlite3_bind_blob(stmt_, k, bytes.data(), static_cast<int>(bytes.size()),
                                           SQLITE_TRANSIENT);
                    break;
                }
                default: {
                    // A text is bound from where the parameter holds it; the engine takes a copy.
                    const std::string* held = v.TextIf();
                    // The conversion is made only when the parameter holds no text; otherwise this
                    // stays empty and s refers to the held text without a copy.
                    const std::string converted = held ? std::string() : v.AsString();
                    const std::string& s = held ? *held : converted;
                    // The server keeps no empty text: it is NULL.
                    rc = s.empty() ? sqlite3_bind_null(stmt_, k)
                                   : sqlite3_bind_text(stmt_, k, s.c_str(), static_cast<int>(s.size()),
                                                       SQLITE_TRANSIENT);
                }
                }
            } catch (const EVariantError&) {
                // Only a failed conversion lands here; it is reported again with the value and the
                // parameter's name, which the Variant's own error could not know.
                throw EDatabaseError("Invalid value '" + VarToStr(v) + "' for parameter '" + p->Name + "'");
            }
        }
        if (rc != SQLITE_OK) Fail();
    }
}

// A statement without result columns does all its work in this one step, which is why
// SqliteConnection::Execute can read the number of changes right after it. A query stops at its
// first row, and pending_ keeps that row for StepNext.
void SqliteCursor::Start() {
    started_ = true;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        pending_ = true;
    else if (rc == SQLITE_DONE)
        done_ = true;
    else
        Fail();
}

void SqliteCursor::Restart(const TParams& params) {
    // The engine refuses new bindings on a statement that has been stepped and not reset. Typing
    // state and rows read ahead are left alone: SqliteConnection::Execute marks only cursors
    // without columns as rerunnable.
    sqlite3_reset(stmt_);
    pending_ = done_ = started_ = false;
    Bind(params);
    Start();
}

int SqliteCursor::ColumnCount() const {
    return sqlite3_column_count(stmt_);
}

std::string SqliteCursor::ColumnName(int i) const {
    if (const std::string* renamed = renames_.Of(i)) return *renamed;
    const char* n = sqlite3_column_name(stmt_, i);
    return n ? n : "";
}

// The engine gives null for an expression; the empty text returned for it becomes ftUnknown in
// DeclaredColumnType, which makes ColumnType look at values.
std::string SqliteCursor::ColumnDeclType(int i) const {
    const char* t = sqlite3_column_decltype(stmt_, i);
    return t ? t : "";
}

// A declared type wins. Without one, AllRows reads the whole result first, RowsRead gives the type
// of the rows handed out so far, and otherwise the first row decides.
DbColumnType SqliteCursor::ColumnType(int i, DbTypeFrom from) {
    if (ahead_) return ahead_->ColumnType(i, from);
    const DbColumnType declared = DeclaredColumnType(ColumnDeclType(i));
    if (declared.type != ftUnknown) return declared;
    if (from == DbTypeFrom::AllRows) {
        // While the BufferedCursor is being built ahead_ is still null, so calls it makes on this
        // cursor reach the statement and not itself.
        ahead_ = std::make_unique<BufferedCursor>(*this);
        return ahead_->ColumnType(i, from);
    }
    if (!started_) Start();
    const auto column = static_cast<size_t>(i);
    if (from == DbTypeFrom::RowsRead) {
        if (typers_.empty()) typers_.resize(static_cast<size_t>(ColumnCount()));
        if (!typers_[column]) {
            // From here on each Next adds this column's value to its typer. Rows handed out before
            // this moment are not counted.
            typers_[column].emplace();
            typedAsRead_.push_back(i);
        }
        if (handedOut_) return typers_[column]->Type();
    }
    // The first row goes into a temporary typer: TypeRow will add it to the lasting one when Next
    // hands it out, so it is not counted twice. No row, or a NULL, gives a string.
    ValueTyper typer;
    if (pending_) typer.Add(Value(i)); // the first row, not yet handed out
    return typer.Type();
}

// Rows read ahead skip TypeRow, as the BufferedCursor then answers for the types as well.
bool SqliteCursor::Next() {
    if (ahead_) return ahead_->Next();
    if (!StepNext()) return false;
    handedOut_ = true;
    if (!typedAsRead_.empty()) TypeRow();
    return true;
}

// Does for the registered columns what ValueTyper::Add does with a Value, but without building a
// Variant for each cell. A NULL leaves the typer as it was.
void SqliteCursor::TypeRow() {
    for (const int i : typedAsRead_) {
        ValueTyper& typer = *typers_[static_cast<size_t>(i)];
        sqlite3_value* cell = sqlite3_column_value(stmt_, i);
        switch (sqlite3_value_type(cell)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            typer.AddNumber();
            break;
        case SQLITE_TEXT:
            typer.AddText(std::string_view(reinterpret_cast<const char*>(sqlite3_value_text(cell)),
                                           static_cast<size_t>(sqlite3_value_bytes(cell))));
            break;
        case SQLITE_BLOB: { // handed out as a text of its bytes, and typed as one
            const auto* bytes = static_cast<const char*>(sqlite3_value_blob(cell));
            typer.AddText(
                std::string_view(bytes ? bytes : "", static_cast<size_t>(sqlite3_value_bytes(cell))));
            break;
        }
        default:
            break;
        }
    }
}

// A column typed as rows are read keeps a double or a date only where the text the engine gives
// back for it (SqliteValueAs of the double, DateTimeToText of the date) is the value as read.
Variant SqliteCursor::KeptAs(const Variant& kept, TFieldType type) const {
    // The date goes back to text first, so that the conversion starts from what the engine holds:
    // for a string field the result is that text.
    if (kept.Type() == VarType::Date)
        return SqliteValueAs(type, Variant(oracle::DateTimeToText(kept.AsDateTime())));
    return SqliteValueAs(type, kept);
}

bool SqliteCursor::StepNext() {
    if (!started_) Start();
    if (pending_) {
        pending_ = false;
        return true;
    }
    // Another step after the end could run the statement again from its start, so the end is
    // remembered.
    if (done_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail();
    done_ = true;
    return false;
}

Variant SqliteCursor::Value(int i) const {
    if (ahead_) return ahead_->Value(i);
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER:
        return IntegerVariant(sqlite3_column_int64(stmt_, i));
    case SQLITE_FLOAT:
        return Variant(sqlite3_column_double(stmt_, i));
    case SQLITE_TEXT:
        return Variant(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)),
                                   static_cast<size_t>(sqlite3_column_bytes(stmt_, i))));
    case SQLITE_BLOB: {
        // The engine returns a null pointer for a blob of length zero, hence the empty text in its
        // place.
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
        return Variant(std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(stmt_, i))));
    }
    default:
        return ::Null;
    }
}

// Tries the direct read for the type first and falls back to converting the Value. An ftInteger
// column whose cell holds the text '12' fails ReadInt64 and goes through SqliteValueAs.
Variant SqliteCursor::ValueAs(int i, TFieldType type) const {
    if (ahead_) return ahead_->ValueAs(i, type);
    switch (type) {
    case ftSmallint:
    case ftInteger: {
        int64_t v;
        if (ReadInt64(i, v)) return IntegerVariant(v);
        break;
    }
    case ftFloat:
    case ftBCD:
    case ftCurrency: {
        double v;
        if (ReadDouble(i, v)) return Variant(v);
        break;
    }
    case ftDate:
    case ftTime:
    case ftDateTime: {
        TDateTime v;
        if (ReadDateTime(i, v)) return Variant(v);
        break;
    }
    case ftString: {
        std::string_view v;
        if (ReadText(i, v)) return Variant(std::string(v));
        break;
    }
    default:
        break;
    }
    // NULL is settled before the conversion, so it stays Null whatever type was asked for.
    if (IsNull(i)) return ::Null;
    return SqliteValueAs(type, Value(i));
}

// The typed reads answer from the row the statement is on; rows read ahead are Variants already,
// handed out through ValueAs. Each asks the statement for its cell once and reads the value from it:
// the connection is opened without a mutex, so the cell may be read directly.
bool SqliteCursor::IsNull(int i) const {
    if (ahead_) return ahead_->IsNull(i);
    return sqlite3_value_type(sqlite3_column_value(stmt_, i)) == SQLITE_NULL;
}

// As in the other typed reads, false means that the cell cannot be answered this way, not that
// reading failed: the caller must turn to ValueAs, and must not use out.
bool SqliteCursor::ReadInt64(int i, int64_t& out) const {
    if (ahead_) return false;
    sqlite3_value* cell = sqlite3_column_value(stmt_, i);
    if (sqlite3_value_type(cell) != SQLITE_INTEGER) return false;
    out = sqlite3_value_int64(cell);
    return true;
}

bool SqliteCursor::ReadDouble(int i, double& out) const {
    if (ahead_) return false;
    sqlite3_value* cell = sqlite3_column_value(stmt_, i);
    return DoubleOf(i, cell, sqlite3_value_type(cell), out);
}

bool SqliteCursor::ReadDateTime(int i, TDateTime& out) const {
    if (ahead_) return false;
    sqlite3_value* cell = sqlite3_column_value(stmt_, i);
    return DateOf(i, cell, sqlite3_value_type(cell), out);
}

// The view points into the engine's memory and holds only while the statement stays on this row; a
// caller that keeps the text has to copy it.
bool SqliteCursor::ReadText(int i, std::string_view& out) const {
    if (ahead_) return false;
    sqlite3_value* cell = sqlite3_column_value(stmt_, i);
    if (sqlite3_value_type(cell) != SQLITE_TEXT) return false;
    out = TextOf(cell);
    return true;
}

// The cell must be of kind text: for a NULL the engine would give a null pointer.
std::string_view SqliteCursor::TextOf(sqlite3_value* cell) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(cell));
    return std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(cell)));
}

bool SqliteCursor::DoubleOf(int i, sqlite3_value* cell, int kind, double& out) const {
    if (kind != SQLITE_INTEGER && kind != SQLITE_FLOAT) return false;
    // 999999999999999 is taken as a double and 1000000000000000 is not. Doubles hold integers of
    // this size exactly, so the limit comes from the digits shown, not from the double. Columns
    // whose type cannot widen skip the test.
    if (kind == SQLITE_INTEGER && TypeMayWiden(i)) {
        // Written as text, a double shows 15 digits: a longer integer is kept as it is.
        constexpr int64_t kExactDigits = 1'000'000'000'000'000;
        const int64_t v = sqlite3_value_int64(cell);
        if (v <= -kExactDigits || v >= kExactDigits) return false;
    }
    out = sqlite3_value_double(cell);
    return true;
}

// When the comparison at the end fails, out already holds the parsed date although the result is
// false. For a column whose type is settled, reading as a date is enough, and the spelling may
// differ.
bool SqliteCursor::DateOf(int i, sqlite3_value* cell, int kind, TDateTime& out) const {
    if (kind != SQLITE_TEXT) return false;
    const std::string_view text = TextOf(cell);
    if (!oracle::TextToDateTime(text, out)) return false;
    if (!TypeMayWiden(i)) return true;
    char written[40]; // only a date written back as it was read may become a text again
    return oracle::DateTimeToText(out, written) == text;
}

// The typed reads of ReadCells, each cell asked of the statement once.
void SqliteCursor::ReadRow(const CursorRowReader& reader, ColumnStore& store, size_t row) const {
    // The statement has no current row to offer once the rows were read ahead, so the reader takes
    // its general way through this cursor's methods.
    if (ahead_) return reader.ReadCells(*this, store, row);
    const std::vector<CursorRowReader::Column>& columns = reader.Columns();
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const CursorRowReader::Column& column = columns[static_cast<size_t>(i)];
        sqlite3_value* cell = sqlite3_column_value(stmt_, i);
        const int kind = sqlite3_value_type(cell);
        // NULL is stored first for every kind of column, so the branches below deal with real
        // values only.
        if (kind == SQLITE_NULL) {
            store.SetNull(row, i);
            continue;
        }
        // In each case continue means that the cell has been stored, while break leaves the switch
        // for ReadOther. A text in an Integer column, for instance, breaks out and is handled
        // there.
        switch (column.kind) {
        case ColumnStore::Kind::Integer:
            if (kind != SQLITE_INTEGER) break;
            store.SetInteger(row, i, sqlite3_value_int64(cell));
            continue;
        case ColumnStore::Kind::Float: {
            double v;
            if (!DoubleOf(i, cell, kind, v)) break;
            store.SetFloat(row, i, v);
            continue;
        }
        case ColumnStore::Kind::Date: {
            TDateTime v;
            if (!DateOf(i, cell, kind, v)) break;
            store.SetDate(row, i, v);
            continue;
        }
        case ColumnStore::Kind::Text:
            // Text takes the short way only in columns the reader marks as plainText; a number in
            // such a column goes to ReadOther as well.
            if (!column.plainText || kind != SQLITE_TEXT) break;
            store.SetText(row, i, TextOf(cell));
            continue;
        default:
            break;
        }
        reader.ReadOther(*this, store, row, i);
    }
}
