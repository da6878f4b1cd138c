/*
 * Creates a PostgreSQL database under a name made of the process id and a random number, and drops
 * it with the roles added for it when the object dies. Administration goes through OnServer, on a
 * short connection to the server's own database, since a database cannot be dropped from within;
 * Connect opens the new one.
 */
#include "PgScratchDatabase.h"

#include "db/engines/postgresql/PgConnection.h"
#include "rtl/Strings.h"
#include <cstdlib>
#include <random>
#include <unistd.h>

std::optional<std::string> PgScratchDatabase::Server() {
    const char* server = std::getenv("KARVO_TEST_PG");
    // A variable set to nothing counts as unset.
    if (!server || !*server) return std::nullopt;
    return std::string(server);
}

PgScratchDatabase::PgScratchDatabase(const std::string& server) : server_(server) {
    std::random_device random;
    name_ = "karvo_t" + std::to_string(::getpid()) + "_" + std::to_string(random() % 1000000000);
    conninfo_ = server_ + " dbname=" + name_; // the last dbname given wins
    OnServer("CREATE DATABASE " + name_);
}

PgScratchDatabase::~PgScratchDatabase() {
    try {
        // The database goes first: a role cannot be dropped while privileges in it still refer to
        // that role, and FORCE ends connections left open.
        OnServer("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        for (const std::string& role : roles_)
            OnServer("DROP ROLE IF EXISTS " + role);
    } catch (...) {
        // The server went away: nothing left to clean.
    }
}

std::unique_ptr<DbConnection> PgScratchDatabase::Connect() const {
    TStringList params;
    params.Add("SERVER NAME=" + conninfo_);
    params.Add("LOCK TIMEOUT=5000");
    return CreateDriver("POSTGRESQL")->Connect(nullptr, params);
}

std::string PgScratchDatabase::CreateRole(const std::string& suffix) {
    const std::string role = name_ + "_" + suffix;
    OnServer("CREATE ROLE " + role + " NOLOGIN");
    roles_.push_back(role);
    return role;
}

void PgScratchDatabase::OnServer(const std::string& sql) const {
    TStringList params;
    params.Add("SERVER NAME=" + server_);
    auto connection = CreateDriver("POSTGRESQL")->Connect(nullptr, params);
    static_cast<PgConnection&>(*connection).ExecNative(sql);
}
