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

// Rows of one executed statement, read forward.
class DbCursor {
  public:
    virtual ~DbCursor() = default;
    virtual int ColumnCount() const = 0;
    virtual std::string ColumnName(int i) const = 0;
    virtual std::string ColumnDeclType(int i) const = 0; // as declared in the table, empty for expressions
    virtual bool Next() = 0;                             // moves to the next row; false at the end
    virtual Variant Value(int i) const = 0;              // texts as String, blobs as String of bytes
    // The value in the storage form of a field of that type (dates as TDateTime, numbers as numbers).
    virtual Variant ValueAs(int i, TFieldType type) const;
};

class DbConnection {
  public:
    explicit DbConnection(TSession* session) : session_(session) {}
    virtual ~DbConnection() = default;
    TSession* Session() const { return session_; }

    // Runs a statement with its parameters (bound by name); the cursor holds its rows, if any.
    virtual std::unique_ptr<DbCursor> Execute(std::string_view sql, const TParams& params) = 0;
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

// Drivers by name ("SQLITE" plain, "ORACLE" the embedded engine speaking Oracle SQL).
void RegisterDriver(const std::string& name, std::function<std::unique_ptr<DbDriver>()> factory);
std::unique_ptr<DbDriver> CreateDriver(const std::string& name); // raises for an unknown name
