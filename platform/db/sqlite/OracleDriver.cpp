#include "SqliteConnection.h"
#include "SqliteDriver.h"
#include "db/oracle/OracleDialect.h"
#include <memory>

namespace {
// The dialect lives as long as its connection; the translator holds it.
class OracleConnection : public SqliteConnection {
  public:
    OracleConnection(TSession* session, const std::string& path,
                     std::shared_ptr<oracle::OracleDialect> dialect)
        : SqliteConnection(session, path,
                           [dialect](std::string_view sql) { return dialect->Translate(sql); }),
          dialect_(std::move(dialect)) {
        auto* db = static_cast<sqlite3*>(NativeHandle());
        oracle::OracleDialect::InstallBuiltins(db);
        for (const auto& hook : ConnectionHooks())
            hook(db, *dialect_);
    }

  private:
    std::shared_ptr<oracle::OracleDialect> dialect_;
};

class OracleDriver : public DbDriver {
  public:
    std::unique_ptr<DbConnection> Connect(TSession* session, const TStrings& params) override {
        return std::make_unique<OracleConnection>(session, DatabasePathFromParams(params),
                                                  std::make_shared<oracle::OracleDialect>());
    }
};

const bool registered = [] {
    RegisterDriver("ORACLE", [] { return std::make_unique<OracleDriver>(); });
    return true;
}();
} // namespace
