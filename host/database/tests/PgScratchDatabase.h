#pragma once
// A database of its own on the PostgreSQL test server that KARVO_TEST_PG names (run-tests starts
// one), dropped with everything in it at the end, so tests may run side by side.
#include "db/Driver.h"
#include <memory>
#include <optional>
#include <string>

class PgScratchDatabase {
  public:
    // The test server's connection string, when there is one.
    static std::optional<std::string> Server();
    static constexpr const char* NoServer = "KARVO_TEST_PG names no PostgreSQL server (run-tests starts one; "
                                            "by hand: eval \"$(scripts/pg-test-server.sh "
                                            "start DIR)\")";

    explicit PgScratchDatabase(const std::string& server);
    ~PgScratchDatabase();
    PgScratchDatabase(const PgScratchDatabase&) = delete;
    PgScratchDatabase& operator=(const PgScratchDatabase&) = delete;

    // The connection string of this database (the server's, another dbname).
    const std::string& ConnInfo() const { return conninfo_; }
    // A new connection through the POSTGRESQL driver, with the connection hooks of this process.
    std::unique_ptr<DbConnection> Connect() const;
    // A role without login made for this test, dropped at the end.
    std::string CreateRole(const std::string& suffix);

  private:
    void OnServer(const std::string& sql) const;
    std::string server_, name_, conninfo_;
    std::vector<std::string> roles_;
};
