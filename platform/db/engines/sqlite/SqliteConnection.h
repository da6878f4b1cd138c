#pragma once
// A connection of the embedded engine: one database file or ":memory:". Statements may pass
// through a translator first (the Oracle dialect), which can turn one into several.
#include "db/Driver.h"
#include "db/oracle/TranslationCache.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
class StatementCache;

using SqlTranslator = std::function<SqlTranslation(std::string_view)>;

class SqliteConnection : public DbConnection {
  public:
    SqliteConnection(TSession* session, const std::string& path, SqlTranslator translator);
    ~SqliteConnection() override;

    std::unique_ptr<DbCursor> Execute(std::string_view sql, const TParams& params) override;
    bool Rerunnable(const DbCursor& cursor) const override;
    bool Rerun(DbCursor& cursor, const TParams& params) override;
    int64_t RowsAffected() const override { return rowsAffected_; }
    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override;
    void* NativeHandle() const override { return db_; }
    sqlite3* Handle() const { return db_; }
    const std::string& Path() const { return path_; }

  private:
    void Exec(const char* sql);
    sqlite3* db_ = nullptr;
    std::shared_ptr<StatementCache> statements_; // shared with the cursors, which may outlive it
    std::string path_;
    SqlTranslator translator_;
    int64_t rowsAffected_ = 0;
};
