// NEXTVAL('SCHEMA.SEQUENCE') over the table KARVO_SEQUENCE. The table keeps the next value across
// processes; a process-wide high-water mark per database and sequence makes sure that a value is
// never handed out twice in this process, even when the transaction that took it rolls back
// (Oracle sequences ignore transactions).
#include "Builtins.h"
#include "rtl/Exceptions.h"
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace oracle {

namespace {

struct HighWaterMarks {
    std::mutex mutex;
    std::map<std::string, sqlite3_int64> last; // database key + '\n' + sequence -> last value handed out
};

// Never destroyed: a connection may close during the process's exit (a static database), after
// every function-local static has gone.
HighWaterMarks& Marks() {
    static auto* marks = new HighWaterMarks;
    return *marks;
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

std::optional<sqlite3_int64> OptionalInt(sqlite3_stmt* stmt, int column) {
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL) return std::nullopt;
    return sqlite3_column_int64(stmt, column);
}

// The sequence's row. A database without the sequence table has no sequences; a table made before
// the limits existed has none.
std::unique_ptr<Statement> ReadSequence(sqlite3* db, const std::string& name) {
    std::unique_ptr<Statement> read;
    for (const char* sql :
         {"SELECT NEXT_VALUE, INCREMENT_BY, MIN_VALUE, MAX_VALUE FROM main.KARVO_SEQUENCE "
          "WHERE NAME = ?1",
          "SELECT NEXT_VALUE, INCREMENT_BY, NULL, NULL FROM main.KARVO_SEQUENCE WHERE NAME = ?1"}) {
        try {
            read = std::make_unique<Statement>(db, sql);
            break;
        } catch (const FunctionError&) {
        }
    }
    if (!read) throw FunctionError("ORA-02289: sequence does not exist: " + name);
    sqlite3_bind_text(**read, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(**read);
    if (rc == SQLITE_DONE) throw FunctionError("ORA-02289: sequence does not exist: " + name);
    if (rc != SQLITE_ROW) read->Fail();
    return read;
}

void Nextval(sqlite3_context* c, int, sqlite3_value** a) {
    const auto name = ValueText(a[0]);
    if (!name) throw FunctionError("ORA-02289: sequence does not exist");
    sqlite3* db = sqlite3_context_db_handle(c);
    const auto* connection = static_cast<const ConnectionKey*>(sqlite3_user_data(c));

    const auto read = ReadSequence(db, *name);
    const sqlite3_int64 increment = sqlite3_column_int64(**read, 1);
    if (increment == 0) throw FunctionError("ORA-04002: INCREMENT must be a non-zero integer");
    const FunctionError exhausted("ORA-08004: sequence " + *name + ".NEXTVAL " +
                                  (increment > 0 ? "exceeds MAXVALUE" : "goes below MINVALUE") +
                                  " and cannot be instantiated");
    // A next value beyond the 64-bit range is stored as a real number: the sequence is at its end.
    if (sqlite3_column_type(**read, 0) != SQLITE_INTEGER) throw exhausted;
    sqlite3_int64 value = sqlite3_column_int64(**read, 0);
    const auto minValue = OptionalInt(**read, 2), maxValue = OptionalInt(**read, 3);
    {
        HighWaterMarks& marks = Marks();
        const std::lock_guard lock(marks.mutex);
        const std::string key = connection->key + '\n' + *name;
        const auto it = marks.last.find(key);
        if (it != marks.last.end()) {
            sqlite3_int64 after = 0;
            if (__builtin_add_overflow(it->second, increment, &after)) throw exhausted;
            value = increment > 0 ? std::max(value, after) : std::min(value, after);
        }
        if ((increment > 0 && maxValue && value > *maxValue) ||
            (increment < 0 && minValue && value < *minValue))
            throw exhausted;
        marks.last[key] = value;
    }
    Statement write(db, "UPDATE main.KARVO_SEQUENCE SET NEXT_VALUE = ?1 WHERE NAME = ?2");
    sqlite3_int64 next = 0;
    if (__builtin_add_overflow(value, increment, &next))
        sqlite3_bind_double(*write, 1, increment > 0 ? 1e19 : -1e19);
    else
        sqlite3_bind_int64(*write, 1, next);
    sqlite3_bind_text(*write, 2, name->c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(*write) != SQLITE_DONE) write.Fail();
    sqlite3_result_int64(c, value);
}

// ORA_DROP_SEQUENCE('SCHEMA.SEQUENCE'): DROP SEQUENCE, refused with ORA-02289 when there is none. The
// process keeps what it handed out (the drop may yet be rolled back), so a sequence made again under
// the name goes on past those values.
void DropSequence(sqlite3_context* c, int, sqlite3_value** a) {
    const auto name = ValueText(a[0]);
    if (!name) throw FunctionError("ORA-02289: sequence does not exist");
    sqlite3* db = sqlite3_context_db_handle(c);
    ReadSequence(db, *name);
    Statement drop(db, "DELETE FROM main.KARVO_SEQUENCE WHERE NAME = ?1");
    sqlite3_bind_text(*drop, 1, name->c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(*drop) != SQLITE_DONE) drop.Fail();
    sqlite3_result_null(c);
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
    CreateFunction(db, "ORA_DROP_SEQUENCE", 1, false, Guarded<DropSequence>);
}

} // namespace oracle
