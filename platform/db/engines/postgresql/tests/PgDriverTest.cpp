// The PostgreSQL driver's own parts: parameters numbered for the server, connection strings refused
// when they carry a password, and where a connection makes unqualified names.
#include "db/Driver.h"
#include "db/engines/postgresql/PgConnection.h"
#include "db/engines/postgresql/PgPlaceholders.h"
#include "db/tests/TestEngines.h"
#include "rtl/Exceptions.h"
#include "rtl/Strings.h"
#include <gtest/gtest.h>

namespace {

TEST(PgPlaceholders, NumbersNamedParametersOutsideQuotesAndComments) {
    const PositionalSql p = ToPositional("SELECT ':x', \":y\", a::text -- :z\n"
                                         "FROM t WHERE a = :A AND b = :b /* :c */ AND c = :a OR d = :1");
    EXPECT_EQ(p.sql, "SELECT ':x', \":y\", a::text -- :z\n"
                     "FROM t WHERE a = $1 AND b = $2 /* :c */ AND c = $1 OR d = $3");
    EXPECT_EQ(p.names, (std::vector<std::string>{"A", "b", "1"}));
}

TEST(PgDriver, RefusesAPasswordInTheConnectionStringWithoutShowingIt) {
    for (const char* conninfo : {"host=127.0.0.1 user=karvo password=s3cr3t-value",
                                 "postgresql://karvo:s3cr3t-value@127.0.0.1/karvo"}) {
        TStringList params;
        params.Add(std::string("SERVER NAME=") + conninfo);
        try {
            CreateDriver("POSTGRESQL")->Connect(nullptr, params);
            ADD_FAILURE() << "connected with a password in the connection string";
        } catch (const EDatabaseError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("must not hold a password"), std::string::npos) << message;
            EXPECT_EQ(message.find("s3cr3t"), std::string::npos) << message;
        }
    }
}

// Tables made without a schema go to the user's schema or public, never to the dialect's own
// schema that comes before the server's built-ins on the search path.
TEST(PgDriver, UnqualifiedNamesAreMadeInPublic) {
    SKIP_UNLESS_AVAILABLE(Engine::PostgreSql);
    TStringList params;
    params.Add("SERVER NAME=" + TestServer());
    auto db = CreateDriver("POSTGRESQL")->Connect(nullptr, params);
    PrepareForDialect(static_cast<PgConnection&>(*db));
    auto cursor = db->Execute("SELECT CURRENT_SCHEMA FROM DUAL", TParams());
    ASSERT_TRUE(cursor->Next());
    EXPECT_EQ(VarToStr(cursor->Value(0)), "public");
}

} // namespace
