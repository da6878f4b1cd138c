// NEXTVAL('SCHEMA.SEQUENCE') over the table KARVO_SEQUENCE. The table keeps the next value across
// processes; a process-wide high-water mark per database and sequence makes sure that a value is
// never handed out twice in this process, even when the transaction that took it rolls back
// (Oracle sequences ignore transactions).
#include "Builtins.h"
#include "rtl/Exceptions.h"
#include <map>
#include <memory>
#include <mutex>

namespace oracle {

namespace {

struct HighWaterMarks {
    std::mutex mutex;
    std::map<std::string, sqlite3_int64> last; // database key + '\n' + sequence -> last value handed out
};

HighWaterMarks& Marks() {
    static HighWaterMarks marks;
    return marks;
}

// What identifies the database of a connection: its file, or the connection itself for a
// database in memory (which no other connection can see).
struct ConnectionKey {
    std::string key;
    bool inMemory = false;
};

void ForgetConnection(void* p) {
    std::unique_ptr<ConnectionKey> owned(static_cast<ConnectionKey*>(p));
    if (!owned->inMemory) return;
    HighWaterMarks& marks = Marks();
    const std::lock_guard lock(marks.mutex);
    const std::string prefix = owned->key + '\n';
    for (auto it = marks.last.lower_bound(prefix); it != marks.last.end() && it->first.rfind(prefix, 0) == 0;)
        it = marks.last.erase(it);
}

class Statement {
  public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail();
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* operator*() const { return stmt_; }
    [[noreturn]] void Fail() const { throw FunctionError(sqlite3_errmsg(db_)); }

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

void Nextval(sqlite3_context* c, int, sqlite3_value** a) {
    const auto name = ValueText(a[0]);
    if (!name) throw FunctionError("ORA-02289: sequence does not exist");
    sqlite3* db = sqlite3_context_db_handle(c);
    const auto* connection = static_cast<const ConnectionKey*>(sqlite3_user_data(c));

    Statement read(db, "SELECT NEXT_VALUE, INCREMENT_BY FROM main.KARVO_SEQUENCE WHERE NAME = ?1");
    sqlite3_bind_text(*read, 1, name->c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(*read);
    if (rc == SQLITE_DONE) throw FunctionError("ORA-02289: sequence does not exist: " + *name);
    if (rc != SQLITE_ROW) read.Fail();
    sqlite3_int64 value = sqlite3_column_int64(*read, 0);
    const sqlite3_int64 increment = sqlite3_column_int64(*read, 1);
    {
        HighWaterMarks& marks = Marks();
        const std::lock_guard lock(marks.mutex);
        const auto [it, fresh] = marks.last.try_emplace(connection->key + '\n' + *name, value);
        if (!fresh) {
            const sqlite3_int64 after = it->second + increment;
            value = increment > 0 ? std::max(value, after) : std::min(value, after);
        }
        it->second = value;
    }
    Statement write(db, "UPDATE main.KARVO_SEQUENCE SET NEXT_VALUE = ?1 WHERE NAME = ?2");
    sqlite3_bind_int64(*write, 1, value + increment);
    sqlite3_bind_text(*write, 2, name->c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(*write) != SQLITE_DONE) write.Fail();
    sqlite3_result_int64(c, value);
}

} // namespace

void RegisterSequenceFunctions(sqlite3* db) {
    auto key = std::make_unique<ConnectionKey>();
    const char* file = sqlite3_db_filename(db, "main");
    if (file && *file) {
        key->key = file;
    } else {
        key->key = "memory:" + std::to_string(reinterpret_cast<uintptr_t>(db));
        key->inMemory = true;
    }
    // The engine owns the key from here on and forgets the marks of a memory database with it.
    if (sqlite3_create_function_v2(db, "NEXTVAL", 1, SQLITE_UTF8, key.release(), Guarded<Nextval>, nullptr,
                                   nullptr, ForgetConnection) != SQLITE_OK)
        throw EDatabaseError(std::string("Cannot create the function NEXTVAL: ") + sqlite3_errmsg(db));
}

} // namespace oracle
