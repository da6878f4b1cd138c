/*
 * Registers the ORACLE driver while the program's static objects are built, and opens connections
 * that take Oracle SQL and run it on SQLite. Each connection gets a dialect and a translation
 * cache of its own, and the cache serves as the base class's translator.
 */
#include "SqliteConnection.h"
#include "SqliteDriver.h"
#include "db/ConnectionHooks.h"
#include "db/engines/sqlite/SqliteTarget.h"
#include "db/oracle/OracleDialect.h"
#include "db/oracle/TranslationCache.h"
#include <memory>
#include <string>
#include <vector>

namespace {
// The dialect lives as long as its connection; the translator holds it.
class OracleConnection : public SqliteConnection {
  public:
    // The base is built before dialect_, so the cache copies the shared pointer before it is moved
    // away.
    OracleConnection(TSession* session, const std::string& path,
                     std::shared_ptr<oracle::OracleDialect> dialect)
        : SqliteConnection(session, path,
                           [cache = std::make_shared<TranslationCache>(dialect)](std::string_view sql) {
                               return cache->Translate(sql);
                           }),
          dialect_(std::move(dialect)) {
        // Installed before the hooks run, so a hook can already use the functions and DUAL.
        oracle::InstallSqliteBuiltins(static_cast<sqlite3*>(NativeHandle()));
        RunConnectionHooks(*this, *dialect_);
    }

  private:
    std::shared_ptr<oracle::OracleDialect> dialect_;
};

class OracleDriver : public DbDriver {
  public:
    std::unique_ptr<DbConnection> Connect(TSession* session, const TStrings& params) override {
        auto connection = std::make_unique<OracleConnection>(
            session, DatabasePathFromParams(params),
            std::make_shared<oracle::OracleDialect>(oracle::SqliteTarget()));
        ApplyLockTimeout(*connection, params);
        return connection;
    }
};

const bool registered = [] {
    RegisterDriver("ORACLE", [] { return std::make_unique<OracleDriver>(); });
    return true;
}();
} // namespace
