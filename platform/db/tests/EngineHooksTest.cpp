// Each engine's hooks run on that engine's new connections only, and only the embedded engine's own
// connections give up their handle.
#include "EngineFixture.h"
#include "db/engines/postgresql/PgHooks.h"
#include "db/engines/sqlite/SqliteHooks.h"
#include "rtl/Exceptions.h"
#include <gtest/gtest.h>

namespace {

class EngineHooks : public ::testing::TestWithParam<Engine> {};

TEST_P(EngineHooks, RunOnTheirEngineOnlyWithItsHandleAndDialect) {
    SKIP_UNLESS_AVAILABLE(GetParam());
    EngineDb db(GetParam());
    int embedded = 0, server = 0;
    sqlite3* handle = nullptr;
    AddSqliteConnectionHook([&](sqlite3* h, oracle::OracleDialect&) {
        ++embedded;
        handle = h;
    });
    AddPgConnectionHook([&](PgConnection&, oracle::OracleDialect&) { ++server; });
    auto connection = db.Connect();
    const bool onServer = GetParam() == Engine::PostgreSql;
    EXPECT_EQ(embedded, onServer ? 0 : 1);
    EXPECT_EQ(server, onServer ? 1 : 0);
    if (onServer) {
        EXPECT_THROW(SqliteHandle(*connection), EDatabaseError);
    } else {
        EXPECT_EQ(SqliteHandle(*connection), handle);
        EXPECT_NE(handle, SqliteHandle(db.Db())); // a connection of its own
    }
}

INSTANTIATE_FOR_EACH_ENGINE(EngineHooks);

} // namespace
