#pragma once
// A connection to a PostgreSQL server speaking the product's Oracle SQL: each statement is
// translated (db/oracle, the PostgreSQL target), prepared once per connection and text, and run
// with its parameters typed from their values.
//
// Oracle's transaction behaviour is kept: a failing statement inside a transaction undoes only
// itself, whether it fails while the server prepares it or while it runs (the server would
// otherwise refuse every later statement of the transaction), and a request of several statements
// (an anonymous block) is all or nothing. A lock wait ends with the server's message after the
// connection's lock timeout.
//
// "SET ROLE r IDENTIFIED BY p" runs with the password as a bound value: the server never keeps it
// as statement text.
#include "PreparedNames.h"
#include "db/Driver.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;
namespace oracle {
class OracleDialect;
struct RoleRequest;
} // namespace oracle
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
    // Runs `statement`, which returns the server's result; inside a transaction, a failure
    // undoes what it did and nothing before it.
    // `sql`, the statement's text, names Oracle's error for a failure that only the statement tells.
    pg_result* Run(const std::function<pg_result*()>& statement, std::string_view sql = {});
    pg_result* RunPrepared(const std::string& sql, const TParams& params);
    const std::string& Prepare(std::string key, const std::string& sql, const std::vector<unsigned>& types);
    pg_result* SetRole(const oracle::RoleRequest& request);
    [[noreturn]] void Fail(pg_result* result, std::string_view sql = {}) const;

    pg_conn* conn_ = nullptr;
    std::shared_ptr<oracle::OracleDialect> dialect_;
    std::unique_ptr<TranslationCache> translations_;
    PreparedNames prepared_; // by parameter types and statement text
    int64_t rowsAffected_ = 0;
};
