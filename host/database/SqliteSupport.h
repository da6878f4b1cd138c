#pragma once
// Small helpers over the raw engine API for the host database kit.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace hostdb {

// Runs SQL text of one or more statements; raises EDatabaseError with the engine's message.
void ExecSql(sqlite3* db, const char* sql);

// Runs work inside a savepoint: released on success, rolled back when work throws. Works inside
// and outside an open transaction.
template <class Work> void WithinSavepoint(sqlite3* db, const char* name, Work&& work);

// A prepared statement, finalised on destruction.
class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index, int64_t value);
    void Bind(int index, std::string_view text);
    void Bind(int index, const std::optional<int64_t>& value);
    void BindNull(int index);
    void BindValue(int index, sqlite3_value* value);
    bool Step(); // true while a row is ready; raises on error
    bool IsNull(int column) const;
    int64_t Int(int column) const;
    std::string Text(int column) const;
    sqlite3_stmt* Handle() const { return stmt_; }

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

void BeginSavepoint(sqlite3* db, const char* name);
void ReleaseSavepoint(sqlite3* db, const char* name);
void RollbackSavepoint(sqlite3* db, const char* name) noexcept;

template <class Work> void WithinSavepoint(sqlite3* db, const char* name, Work&& work) {
    BeginSavepoint(db, name);
    try {
        work();
    } catch (...) {
        RollbackSavepoint(db, name);
        throw;
    }
    ReleaseSavepoint(db, name);
}

} // namespace hostdb
