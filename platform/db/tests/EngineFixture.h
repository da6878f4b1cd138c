#pragma once
// One connection speaking the product's Oracle SQL on each engine: the embedded one always, the
// PostgreSQL server named by KARVO_TEST_PG when it is set (scripts/pg-test-server.sh starts one).
// Each fixture has two schemas of its own, so tests running at once on one server do not meet.
#include "TestEngines.h"
#include "db/Driver.h"
#include <functional>
#include <memory>
#include <string>

class EngineDb {
  public:
    explicit EngineDb(Engine engine);
    ~EngineDb();
    EngineDb(const EngineDb&) = delete;
    EngineDb& operator=(const EngineDb&) = delete;

    // A second connection to the same database (a second user of the server).
    std::unique_ptr<DbConnection> Connect() const;
    DbConnection& Db() { return *db_; }
    const std::string& SchemaA() const { return schemaA_; }
    const std::string& SchemaB() const { return schemaB_; }

    // Runs a statement; the rows of a query, each value as text ("<null>" for NULL).
    std::vector<std::vector<std::string>> Rows(const std::string& sql, const TParams& params = {});
    std::string Value(const std::string& sql, const TParams& params = {});
    void Run(const std::string& sql, const TParams& params = {});

  private:
    Engine engine_;
    std::string file_; // the embedded engine's database file (shared by its connections)
    std::string schemaA_, schemaB_;
    std::unique_ptr<DbConnection> db_;
};

// The message of the database error `work` raises; empty when it raises none.
std::string ErrorOf(const std::function<void()>& work);
