/*
 * Makes the "SQLITE" driver known through a static initialiser, so no call is needed, and maps
 * connection parameters to a database path and a busy wait.
 */
#include "SqliteDriver.h"
#include "SqliteConnection.h"
#include "db/LockTimeout.h"
#include "rtl/StrUtils.h"
#include <climits>
#include <memory>
#include <sqlite3.h>

namespace {
class PlainDriver : public DbDriver {
  public:
    std::unique_ptr<DbConnection> Connect(TSession* session, const TStrings& params) override {
        auto connection =
            std::make_unique<SqliteConnection>(session, DatabasePathFromParams(params), nullptr);
        ApplyLockTimeout(*connection, params);
        return connection;
    }
};

const bool registered = [] {
    RegisterDriver("SQLITE", [] { return std::make_unique<PlainDriver>(); });
    return true;
}();
} // namespace

std::string DatabasePathFromParams(const TStrings& params) {
    // The first key with a non-blank value wins.
    for (const char* key : {"SERVER NAME", "DATABASE NAME", "PATH"}) {
        const std::string v = Trim(params.Values(key));
        if (!v.empty()) return v;
    }
    return ":memory:";
}

void ApplyLockTimeout(DbConnection& connection, const TStrings& params) {
    const int ms = LockTimeoutMs(params, 5000);
    // Zero becomes INT_MAX milliseconds, about 24 days, because sqlite3_busy_timeout takes zero as
    // no waiting at all.
    sqlite3_busy_timeout(static_cast<sqlite3*>(connection.NativeHandle()), ms == 0 ? INT_MAX : ms);
}
