/*
 * Gives the tests their engines and, on the PostgreSQL server, a schema to work in. PgTestSchema
 * opens an administrative connection, readies the database through PrepareForDialect, creates the
 * schema and adds a hook that puts it on the search path of connections opened later. The server
 * is named by an environment variable, and asking for it when it is unset throws.
 */
#include "TestEngines.h"

#include "db/ConnectionHooks.h"
#include "db/Driver.h"
#include "db/engines/postgresql/PgConnection.h"
#include "db/engines/postgresql/PgHooks.h"
#include "db/engines/postgresql/PostgresTarget.h"
#include "rtl/Strings.h"
#include <unistd.h>

std::string EngineName(Engine engine) {
    return engine == Engine::Embedded ? "Embedded" : "PostgreSql";
}

void PrintTo(Engine engine, std::ostream* out) {
    *out << EngineName(engine);
}

const char* EngineDriver(Engine engine) {
    return engine == Engine::Embedded ? "ORACLE" : "POSTGRESQL";
}

std::string TestServer() {
    const char* server = std::getenv("KARVO_TEST_PG");
    if (!server) throw std::runtime_error("KARVO_TEST_PG is not set");
    return server;
}

void PrepareForDialect(PgConnection& connection) {
    // Two sessions creating the same extension or replacing the same function at once fail; an
    // advisory lock (released with the transaction) puts them in turn.
    connection.ExecNative("BEGIN");
    try {
        connection.ExecNative("SELECT pg_advisory_xact_lock(7305192)");
        for (const std::string& statement : oracle::PostgresSupportSql())
            connection.ExecNative(statement);
        connection.ExecNative("COMMIT");
    } catch (...) {
        // Ends the failed transaction, which also frees the lock for the next program waiting.
        connection.ExecNative("ROLLBACK");
        throw;
    }
}

PgTestSchema::PgTestSchema() {
    static int counter = 0;
    // The process id parts programs running at once, the counter the schemas of one program.
    name_ = "KT_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
    TStringList params;
    params.Add("SERVER NAME=" + TestServer());
    admin_ = CreateDriver("POSTGRESQL")->Connect(nullptr, params);
    auto& admin = static_cast<PgConnection&>(*admin_);
    PrepareForDialect(admin);
    admin.ExecNative("CREATE SCHEMA " + name_);
    AddPgConnectionHook([schema = name_](PgConnection& connection, oracle::OracleDialect&) {
        connection.ExecNative("SET search_path = " + schema + ", " + oracle::PostgresSearchPath());
    });
}

PgTestSchema::~PgTestSchema() {
    // Comes before the drop, so no new connection is pointed at a schema that is going away.
    ClearConnectionHooks();
    try {
        static_cast<PgConnection&>(*admin_).ExecNative("DROP SCHEMA " + name_ + " CASCADE");
    } catch (const std::exception& e) {
        // Reported, not thrown: an exception leaving a destructor ends the program.
        ADD_FAILURE() << "the test schema " << name_ << " stays: " << e.what();
    }
}
