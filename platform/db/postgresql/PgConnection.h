#pragma once
// A connection to a PostgreSQL server speaking the product's Oracle SQL: each statement is
// translated (db/oracle, the PostgreSQL target), prepared once per connection and text, and run
// with its parameters typed from their values.
//
// Oracle's transaction behaviour is kept: a failing statement inside a transaction undoes only
// itself (the server would otherwise refuse every later statement of the transaction), and a
// request of several statements (an anonymous block) is all or nothing. A lock wait ends with the
// server's message after the connection's lock timeout.
#include "db/Driver.h"
#include <map>
#include <memory>
#include <string>

struct pg_conn;
struct pg_result;
namespace oracle {
class OracleDialect;
}
class TranslationCache;

class PgConnection : public DbConnection {
  public:
    // `conninfo`: a libpq connection string or URI, which must not hold a password (the password
    // comes from PGPASSWORD or a password file). `lockTimeoutMs`: 0 waits for ever.
    PgConnection(TSession* session, const std::string& conninfo, int lockTimeoutMs);
    ~PgConnection() override;

    std::unique_ptr<DbCursor> Execute(std::string_view sql, const TParams& params) override;
    int64_t RowsAffected() const override { return rowsAffected_; }
    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override;
    void* NativeHandle() const override { return conn_; }

    // Runs statements in the server's own SQL, without translation or parameters.
    void ExecNative(const std::string& sql);

  private:
    pg_result* Run(const std::string& sql, const TParams& params);
    pg_result* RunPrepared(const std::string& sql, const TParams& params);
    [[noreturn]] void Fail(pg_result* result) const;

    pg_conn* conn_ = nullptr;
    std::shared_ptr<oracle::OracleDialect> dialect_;
    std::unique_ptr<TranslationCache> translations_;
    std::map<std::string, std::string, std::less<>> prepared_; // statement text and types -> name
    int64_t rowsAffected_ = 0;
};
