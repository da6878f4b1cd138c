#pragma once
// The driver interface under the data-access layer. A connection is what a database handle
// points to; it belongs to the session that opened it.
#include "Params.h"
#include "rtl/Strings.h"
#include "rtl/Variant.h"
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TSession;
class ColumnStore;
class CursorRowReader;

// The type a result column is kept as: the field type, and for a text its declared length.
struct DbColumnType {
    TFieldType type = ftString;
    int size = 0; // characters of a text column; 0 when not declared
};

// How far a driver may read ahead to type a column its engine leaves untyped (an expression):
// every row of the result, just the first (a forward-only reader keeps one row at a time), or none:
// with RowsRead the first row gives a type that the rows read later may widen, and ColumnType asked
// again after the last row gives the type of every row read (a reader that kept the rows converts
// them with KeptAs), so the rows are not held twice.
enum class DbTypeFrom { AllRows, FirstRow, RowsRead };

// Rows of one executed statement, read forward.
class DbCursor {
  public:
    virtual ~DbCursor() = default;
    virtual int ColumnCount() const = 0;
    virtual std::string ColumnName(int i) const = 0;
    // The type of every column is the driver's to tell: only it knows how its engine declares
    // types and keeps values (dates as text, numbers without declared precision...). Asked before
    // the first Next; rows a driver reads ahead to decide are still handed out by Next.
    virtual DbColumnType ColumnType(int i, DbTypeFrom from) = 0;
    // The engine's own declaration of the column, for messages and tools (empty for expressions).
    virtual std::string ColumnDeclType(int) const { return {}; }
    virtual bool Next() = 0;                // moves to the next row; false at the end
    virtual Variant Value(int i) const = 0; // texts as String, blobs as String of bytes
    // The value in the storage form of a field of that type (dates as TDateTime, numbers as
    // numbers). The default converts Value between numbers and dates kept as day counts; a driver
    // whose engine keeps a type another way (dates as text) converts that itself.
    virtual Variant ValueAs(int i, TFieldType type) const;

    // Typed reads, so that a row is read without a Variant per cell. Each gives true with the value
    // only when ValueAs for a field of the column's kind gives exactly that (an integer for an
    // integer field as IntegerVariant, a double for a float field, a date for a date field, a text
    // for a string field); false sends the reader to ValueAs. The defaults always give false.
    virtual bool IsNull(int i) const { return Value(i).IsNull(); }
    virtual bool ReadInt64(int, int64_t&) const { return false; }
    virtual bool ReadDouble(int, double&) const { return false; }
    virtual bool ReadDateTime(int, TDateTime&) const { return false; }
    virtual bool ReadText(int, std::string_view&) const { return false; } // valid until Next
    // Writes every cell of the current row into `store` as `reader` says: by default through the
    // typed reads (CursorRowReader::ReadCells); a driver may read its row at once, to the same end.
    virtual void ReadRow(const CursorRowReader& reader, ColumnStore& store, size_t row) const;

    // A column typed by RowsRead whose type the later rows may still widen. Its typed reads give
    // only values that KeptAs turns back into what the widened type keeps; the others go through
    // Value (not ValueAs), kept as the engine gave them.
    virtual bool TypeMayWiden(int) const { return false; }
    // A value kept from such a column (a typed read's or Value's) in the storage form of `type`.
    virtual Variant KeptAs(const Variant& kept, TFieldType type) const;
};

class DbConnection {
  public:
    explicit DbConnection(TSession* session) : session_(session) {}
    virtual ~DbConnection() = default;
    TSession* Session() const { return session_; }

    // Runs a statement with its parameters (bound by name); the cursor holds its rows, if any.
    virtual std::unique_ptr<DbCursor> Execute(std::string_view sql, const TParams& params) = 0;
    // Whether a cursor Execute gave can run its statement again with new values (Rerun): one
    // statement without result columns, run to its end, so that keeping it holds nothing.
    virtual bool Rerunnable(const DbCursor&) const { return false; }
    // Runs a rerunnable cursor's statement again, as Execute would; false when this connection
    // cannot (it is not the one that made it): the caller runs Execute.
    virtual bool Rerun(DbCursor&, const TParams&) { return false; }
    virtual int64_t RowsAffected() const = 0;
    virtual void StartTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual bool InTransaction() const = 0;
    virtual void* NativeHandle() const = 0;

  private:
    TSession* session_;
};

using HDBIDB = DbConnection*;

class DbDriver {
  public:
    virtual ~DbDriver() = default;
    virtual std::unique_ptr<DbConnection> Connect(TSession* session, const TStrings& params) = 0;
};

// Drivers by name ("SQLITE" plain, "ORACLE" the embedded engine speaking Oracle SQL). Registered
// while the process starts or an engine's library loads, then frozen (rtl/ProcessState.h).
void RegisterDriver(const std::string& name, std::function<std::unique_ptr<DbDriver>()> factory);
std::unique_ptr<DbDriver> CreateDriver(const std::string& name); // raises for an unknown name
