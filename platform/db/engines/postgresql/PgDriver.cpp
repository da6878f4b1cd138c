// "POSTGRESQL": a PostgreSQL server speaking the product's Oracle SQL. Connection parameters:
// "SERVER NAME" (or "DATABASE NAME") is the libpq connection string or postgresql:// URI, without
// a password; "LOCK TIMEOUT" the milliseconds a statement waits for a lock (10000 by default, 0 for
// ever) before it fails with the server's message.
#include "PgConnection.h"
#include "db/LockTimeout.h"
#include "rtl/Exceptions.h"
#include "rtl/StrUtils.h"

namespace {

class PgDriver : public DbDriver {
  public:
    std::unique_ptr<DbConnection> Connect(TSession* session, const TStrings& params) override {
        std::string conninfo;
        for (const char* key : {"SERVER NAME", "DATABASE NAME"})
            if (conninfo.empty()) conninfo = Trim(params.Values(key));
        if (conninfo.empty()) throw EDBEngineError("No PostgreSQL connection string (SERVER NAME)");
        return std::make_unique<PgConnection>(session, conninfo, LockTimeoutMs(params, 10000));
    }
};

const bool registered = [] {
    RegisterDriver("POSTGRESQL", [] { return std::make_unique<PgDriver>(); });
    return true;
}();

} // namespace
