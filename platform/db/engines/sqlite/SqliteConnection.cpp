#include "SqliteConnection.h"
#include "BufferedCursor.h"
#include "SqliteCursor.h"
#include "StatementCache.h"
#include "rtl/Exceptions.h"
#include <algorithm>
#include <sqlite3.h>

SqliteConnection::SqliteConnection(TSession* session, const std::string& path, SqlTranslator translator)
    : DbConnection(session), path_(path), translator_(std::move(translator)) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    // A connection is used from one thread at a time: the engine's own locking is not needed.
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        const std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw EDBEngineError("Cannot open database '" + path + "': " + msg);
    }
    statements_ = std::make_shared<StatementCache>(db_);
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_extended_result_codes(db_, 1);
    Exec("PRAGMA foreign_keys = ON");
}

SqliteConnection::~SqliteConnection() {
    if (statements_) statements_->Close();
    sqlite3_close_v2(db_);
}

void SqliteConnection::Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        throw EDBEngineError(msg);
    }
}

namespace {

// The statements of a request in order: the translator's, or those of a plain text one after the
// other (each prepared only when the ones before it have run, since it may use what they made).
class StatementQueue {
  public:
    StatementQueue(sqlite3* db, std::shared_ptr<StatementCache> cache, std::vector<std::string_view> texts,
                   const TParams& params)
        : db_(db), cache_(std::move(cache)), texts_(std::move(texts)), params_(params) {}

    std::unique_ptr<SqliteCursor> Next() {
        while (true) {
            bool whole = false; // the start of a text: the statements that follow it are not cached
            while (rest_.empty()) {
                if (next_ == texts_.size()) return nullptr;
                rest_ = texts_[next_++];
                whole = true;
            }
            auto cursor = std::make_unique<SqliteCursor>(db_, cache_, rest_, params_, whole);
            rest_.remove_prefix(std::min(cursor->Consumed(), rest_.size()));
            if (!cursor->Empty()) return cursor;
            if (cursor->Consumed() == 0) rest_ = {};
        }
    }

    bool MoreFollow() const {
        if (!OnlyBlanks(rest_)) return true;
        for (size_t k = next_; k < texts_.size(); ++k)
            if (!OnlyBlanks(texts_[k])) return true;
        return false;
    }

  private:
    sqlite3* db_;
    std::shared_ptr<StatementCache> cache_;
    std::vector<std::string_view> texts_;
    const TParams& params_;
    size_t next_ = 0;
    std::string_view rest_;
};

} // namespace

bool SqliteConnection::Rerunnable(const DbCursor& cursor) const {
    const auto* own = dynamic_cast<const SqliteCursor*>(&cursor);
    return own && own->Rerunnable() && own->MadeBy(statements_);
}

bool SqliteConnection::Rerun(DbCursor& cursor, const TParams& params) {
    if (!Rerunnable(cursor)) return false;
    static_cast<SqliteCursor&>(cursor).Restart(params);
    rowsAffected_ = sqlite3_changes(db_);
    return true;
}

std::unique_ptr<DbCursor> SqliteConnection::Execute(std::string_view sql, const TParams& params) {
    SqlTranslation translated;
    std::vector<std::string_view> texts;
    if (translator_) {
        translated = translator_(sql);
        texts.assign(translated->statements.begin(), translated->statements.end());
    } else {
        texts.push_back(sql);
    }
    StatementQueue queue(db_, statements_, std::move(texts), params);
    std::unique_ptr<SqliteCursor> cursor = queue.Next();
    if (!cursor) {
        if (!translator_) throw EDBEngineError("Empty statement");
        rowsAffected_ = 0; // a block that does nothing
        return std::make_unique<SqliteCursor>(db_, statements_, "SELECT 1 WHERE 0", TParams());
    }
    if (!queue.MoreFollow()) {
        if (translated && translated->statements.size() == 1) cursor->NameColumns(translated->columnNames);
        cursor->Start();
        rowsAffected_ = cursor->ColumnCount() == 0 ? sqlite3_changes(db_) : 0;
        cursor->SetRerunnable(cursor->ColumnCount() == 0);
        return cursor;
    }

    // Several statements run as one, all or nothing: each runs to its end (rows read in full)
    // before the next one is prepared, and the savepoint ends only when all have.
    Exec("SAVEPOINT karvo_block");
    try {
        int64_t changes = 0;
        std::unique_ptr<DbCursor> result;
        for (; cursor; cursor = queue.Next()) {
            if (cursor->ControlsTransaction()) // it would end the savepoint, and the request with it
                throw EDBEngineError("A request of several statements cannot control the transaction");
            if (cursor->ColumnCount() == 0) {
                cursor->Start();
                changes += sqlite3_changes(db_);
                result = std::move(cursor);
            } else {
                result = std::make_unique<BufferedCursor>(*cursor);
            }
        }
        rowsAffected_ = changes;
        Exec("RELEASE karvo_block");
        return result;
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK TO karvo_block", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "RELEASE karvo_block", nullptr, nullptr, nullptr);
        throw;
    }
}

void SqliteConnection::StartTransaction() {
    Exec("BEGIN");
}
void SqliteConnection::Commit() {
    Exec("COMMIT");
}
void SqliteConnection::Rollback() {
    Exec("ROLLBACK");
}
bool SqliteConnection::InTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}
