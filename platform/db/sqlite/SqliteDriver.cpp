/*
 * Registers the SQLITE driver during static initialisation and picks the database path from the
 * connection parameters.
 */
#include "SqliteDriver.h"
#include "SqliteConnection.h"
#include "rtl/StrUtils.h"
#include <memory>

namespace {
class PlainDriver : public DbDriver {
  public:
    std::unique_ptr<DbConnection> Connect(TSession* session, const TStrings& params) override {
        return std::make_unique<SqliteConnection>(session, DatabasePathFromParams(params), nullptr);
    }
};

const bool registered = [] {
    RegisterDriver("SQLITE", [] { return std::make_unique<PlainDriver>(); });
    return true;
}();
} // namespace

std::string DatabasePathFromParams(const TStrings& params) {
    // The first key with a non-blank value wins, so a SERVER NAME of spaces falls through to
    // DATABASE NAME.
    for (const char* key : {"SERVER NAME", "DATABASE NAME", "PATH"}) {
        const std::string v = Trim(params.Values(key));
        if (!v.empty()) return v;
    }
    return ":memory:";
}
