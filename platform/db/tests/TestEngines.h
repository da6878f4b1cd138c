#pragma once
// The engines a test of the Oracle SQL runs on: the embedded one always, the PostgreSQL server named
// by KARVO_TEST_PG when it is set (scripts/pg-test-server.sh starts one).
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

class DbConnection;
class PgConnection;
class TStrings;

enum class Engine { Embedded, PostgreSql };
std::string EngineName(Engine engine);
// How a test's parameter shows in its listing and its failures.
void PrintTo(Engine engine, std::ostream* out);
// The driver speaking the product's Oracle SQL on the engine: "ORACLE" or "POSTGRESQL".
const char* EngineDriver(Engine engine);

// The libpq connection string of the test server (no password: PGPASSFILE gives it).
std::string TestServer();

// Readies the connection's database for the dialect (the orafce extension, the schema KARVO_ORA):
// once per database is enough, but test programs running at once each do it, one after the other.
void PrepareForDialect(PgConnection& connection);

// A schema of its own on the test server, made first on the search path of every connection this
// program opens while it lives: unqualified names of one test never meet another's. Dropped with
// everything in it at the end.
class PgTestSchema {
  public:
    PgTestSchema();
    ~PgTestSchema();
    PgTestSchema(const PgTestSchema&) = delete;
    PgTestSchema& operator=(const PgTestSchema&) = delete;
    const std::string& Name() const { return name_; }

  private:
    std::string name_;
    std::unique_ptr<DbConnection> admin_;
};

// Both engines as the values of a parametrized test, each test's name ending in its engine's.
#define INSTANTIATE_FOR_EACH_ENGINE(suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(                                                                                \
        Engines, suite, ::testing::Values(Engine::Embedded, Engine::PostgreSql),                             \
        [](const ::testing::TestParamInfo<Engine>& info) { return EngineName(info.param); })

// Skips the test, saying why, when the engine is not available here.
#define SKIP_UNLESS_AVAILABLE(engine)                                                                        \
    do {                                                                                                     \
        if ((engine) == Engine::PostgreSql && !std::getenv("KARVO_TEST_PG"))                                 \
            GTEST_SKIP() << "KARVO_TEST_PG is not set (scripts/pg-test-server.sh start DIR)";                \
    } while (0)
