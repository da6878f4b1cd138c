/*
 * Gives a test a database of its own on one engine, and turns query results and database errors
 * into text that it can compare. The constructor registers its connection hook before it connects,
 * so that the dialect of a new connection knows both schema names. Value checks the shape of what
 * Rows returns, and Rows and Run both go through the one connection in db_. The destructor drops
 * the server's schemas while that connection is still open.
 */
#include "EngineFixture.h"

#include "db/ConnectionHooks.h"
#include "db/engines/postgresql/PgConnection.h"
#include "db/oracle/OracleDialect.h"
#include "rtl/Exceptions.h"
#include "rtl/Strings.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

std::string Text(const Variant& v) {
    return v.IsNull() || v.IsEmpty() ? "<null>" : VarToStr(v);
}

// The process id keeps parallel test processes apart and the counter keeps fixtures within one
// process apart: process 4321 gets 4321_1, then 4321_2.
std::string UniqueTag() {
    static int counter = 0;
    return std::to_string(getpid()) + "_" + std::to_string(++counter);
}

} // namespace

EngineDb::EngineDb(Engine engine) : engine_(engine) {
    const std::string tag = UniqueTag();
    schemaA_ = "KT_A" + tag;
    schemaB_ = "KT_B" + tag;
    AddConnectionHook([a = schemaA_, b = schemaB_](DbConnection&, oracle::OracleDialect& dialect) {
        dialect.AddSchema(a);
        dialect.AddSchema(b);
    });
    if (engine == Engine::Embedded)
        file_ = (std::filesystem::temp_directory_path() / ("karvo_engine_" + tag + ".db")).string();
    db_ = Connect();
    if (engine == Engine::PostgreSql) {
        auto& pg = static_cast<PgConnection&>(*db_);
        PrepareForDialect(pg);
        pg.ExecNative("CREATE SCHEMA " + schemaA_);
        pg.ExecNative("CREATE SCHEMA " + schemaB_);
    }
}

EngineDb::~EngineDb() {
    ClearConnectionHooks();
    if (engine_ == Engine::PostgreSql) {
        auto& pg = static_cast<PgConnection&>(*db_);
        // A test that ended early can leave its transaction open; it is rolled back first so that
        // the drops run outside it.
        if (pg.InTransaction()) pg.Rollback();
        pg.ExecNative("DROP SCHEMA " + schemaA_ + " CASCADE");
        pg.ExecNative("DROP SCHEMA " + schemaB_ + " CASCADE");
    }
    // The connection is released before its database file is removed.
    db_.reset();
    if (!file_.empty()) std::filesystem::remove(file_);
}

std::unique_ptr<DbConnection> EngineDb::Connect() const {
    TStringList params;
    if (engine_ == Engine::Embedded) {
        params.Add("SERVER NAME=" + file_);
        params.Add("LOCK TIMEOUT=300");
        return CreateDriver("ORACLE")->Connect(nullptr, params);
    }
    params.Add(std::string("SERVER NAME=") + TestServer());
    params.Add("LOCK TIMEOUT=300");
    return CreateDriver("POSTGRESQL")->Connect(nullptr, params);
}

std::vector<std::vector<std::string>> EngineDb::Rows(const std::string& sql, const TParams& params) {
    auto cursor = db_->Execute(sql, params);
    std::vector<std::vector<std::string>> rows;
    while (cursor->Next()) {
        rows.emplace_back();
        for (int i = 0; i < cursor->ColumnCount(); ++i)
            rows.back().push_back(Text(cursor->Value(i)));
    }
    return rows;
}

std::string EngineDb::Value(const std::string& sql, const TParams& params) {
    const auto rows = Rows(sql, params);
    if (rows.size() != 1 || rows[0].size() != 1)
        throw std::runtime_error("not one value: " + std::to_string(rows.size()) + " rows of " + sql);
    return rows[0][0];
}

void EngineDb::Run(const std::string& sql, const TParams& params) {
    db_->Execute(sql, params);
}

// Only EDatabaseError is turned into text; another exception, such as the std::runtime_error from
// EngineDb::Value, passes through to the caller.
std::string ErrorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const EDatabaseError& e) {
        return e.what();
    }
    return {};
}
