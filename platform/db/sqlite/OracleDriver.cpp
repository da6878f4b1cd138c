#include "SqliteConnection.h"
#include "SqliteDriver.h"
#include "db/oracle/OracleDialect.h"
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {
// Translations of one connection by their Oracle text: a statement run again (a re-opened query,
// an update statement applied for every cached row) is translated once. The dialect's names are
// registered when the connection opens, so a translation stays right for the connection's life.
class TranslationCache {
  public:
    explicit TranslationCache(std::shared_ptr<oracle::OracleDialect> dialect)
        : dialect_(std::move(dialect)) {}

    SqlTranslation Translate(std::string_view sql) {
        if (const auto it = done_.find(sql); it != done_.end()) return it->second;
        auto statements = std::make_shared<const std::vector<std::string>>(dialect_->Translate(sql));
        if (done_.size() >= kLimit) done_.clear(); // generated texts must not grow it for ever
        done_.emplace(std::string(sql), statements);
        return statements;
    }

  private:
    static constexpr size_t kLimit = 512;
    struct Hash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    std::shared_ptr<oracle::OracleDialect> dialect_;
    std::unordered_map<std::string, SqlTranslation, Hash, std::equal_to<>> done_;
};

// The dialect lives as long as its connection; the translator holds it.
class OracleConnection : public SqliteConnection {
  public:
    OracleConnection(TSession* session, const std::string& path,
                     std::shared_ptr<oracle::OracleDialect> dialect)
        : SqliteConnection(session, path,
                           [cache = std::make_shared<TranslationCache>(dialect)](std::string_view sql) {
                               return cache->Translate(sql);
                           }),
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
