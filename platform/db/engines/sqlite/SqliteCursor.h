#pragma once
// Rows of one prepared statement, stepped forward; parameters bound by name from TParams. The
// statement comes from the connection's cache and goes back to it when the cursor is destroyed.
#include "ParameterPlaces.h"
#include "SqliteColumnTypes.h"
#include "StatementCache.h"
#include "db/Driver.h"
#include "db/oracle/OracleColumnNames.h"
#include <memory>
#include <optional>
#include <vector>

struct sqlite3_value;

class SqliteCursor : public DbCursor {
  public:
    // Prepares the first statement of `sql` (or takes it prepared from the cache: see
    // StatementCache::Take for `reuse`); Empty() when the text holds none (blanks, comments).
    SqliteCursor(sqlite3* db, std::shared_ptr<StatementCache> cache, std::string_view sql,
                 const TParams& params, bool reuse = true);
    ~SqliteCursor() override;
    SqliteCursor(const SqliteCursor&) = delete;
    SqliteCursor& operator=(const SqliteCursor&) = delete;

    bool Empty() const { return stmt_ == nullptr; }
    // BEGIN, COMMIT, END, ROLLBACK, SAVEPOINT or RELEASE.
    bool ControlsTransaction() const;
    // How much of the text the statement took: what follows may hold further statements.
    size_t Consumed() const { return consumed_; }
    // Runs the first step: a statement without result columns runs to its end here.
    void Start();
    // A statement the connection may run again (one statement without result columns).
    void SetRerunnable(bool rerunnable) { rerunnable_ = rerunnable; }
    bool Rerunnable() const { return rerunnable_; }
    // Whether the cursor's statement belongs to this cache (an open connection's).
    bool MadeBy(const std::shared_ptr<StatementCache>& cache) const {
        return cache == cache_ && !cache->Closed();
    }
    // Resets the statement, binds the new values and runs it again.
    void Restart(const TParams& params);
    int ColumnCount() const override;
    std::string ColumnName(int i) const override;
    // Oracle's names for the columns the engine names otherwise.
    void NameColumns(const oracle::ColumnNames& names) {
        renames_.Set(names, static_cast<size_t>(ColumnCount()));
    }
    std::string ColumnDeclType(int i) const override;
    // Types an expression by its values: the first row's; every row's, which are then read ahead
    // and handed out from memory; or (RowsRead) the rows' handed out so far, typed as Next reads them.
    DbColumnType ColumnType(int i, DbTypeFrom from) override;
    bool Next() override;
    Variant Value(int i) const override;
    Variant ValueAs(int i, TFieldType type) const override;
    bool IsNull(int i) const override;
    bool ReadInt64(int i, int64_t& out) const override;
    bool ReadDouble(int i, double& out) const override;
    bool ReadDateTime(int i, TDateTime& out) const override;
    bool ReadText(int i, std::string_view& out) const override;
    void ReadRow(const CursorRowReader& reader, ColumnStore& store, size_t row) const override;
    bool TypeMayWiden(int i) const override {
        return !ahead_ && !typers_.empty() && typers_[static_cast<size_t>(i)].has_value();
    }
    Variant KeptAs(const Variant& kept, TFieldType type) const override;

  private:
    [[noreturn]] void Fail() const;
    bool StepNext(); // Next on the statement itself
    void Bind(const TParams& params);
    sqlite3* db_;
    std::shared_ptr<StatementCache> cache_;
    StatementCache::Lease lease_;
    sqlite3_stmt* stmt_ = nullptr;
    size_t consumed_ = 0;
    bool pending_ = false; // the first step found a row not yet handed out
    bool done_ = false;
    bool started_ = false;
    bool rerunnable_ = false;
    void TypeRow(); // adds the row handed out to the types of the columns typed as rows are read
    // The typed reads of a cell of the row, `kind` its engine type.
    bool DoubleOf(int i, sqlite3_value* cell, int kind, double& out) const;
    bool DateOf(int i, sqlite3_value* cell, int kind, TDateTime& out) const;
    static std::string_view TextOf(sqlite3_value* cell);
    std::unique_ptr<DbCursor> ahead_;               // every row, once read ahead
    bool handedOut_ = false;                        // Next has handed out a row
    std::vector<std::optional<ValueTyper>> typers_; // by column: those typed as rows are read
    std::vector<int> typedAsRead_;                  // their columns
    ParameterPlaces places_;                        // of the statement's parameters in the list last bound
    oracle::ColumnRenames renames_;
};
