#include "SqliteDriver.h"
#include "SqliteConnection.h"
#include "rtl/StrUtils.h"
#include <memory>
#include <vector>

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

std::vector<ConnectionHook>& ConnectionHooks() {
    static std::vector<ConnectionHook> hooks;
    return hooks;
}

void AddConnectionHook(ConnectionHook hook) {
    ConnectionHooks().push_back(std::move(hook));
}
void ClearConnectionHooks() {
    ConnectionHooks().clear();
}

std::string DatabasePathFromParams(const TStrings& params) {
    for (const char* key : {"SERVER NAME", "DATABASE NAME", "PATH"}) {
        const std::string v = Trim(params.Values(key));
        if (!v.empty()) return v;
    }
    return ":memory:";
}
