// libFuzzer target for the Oracle dialect: any text is translated and run through the ORACLE
// driver on an in-memory host database with the demo data, inside a savepoint that is rolled back
// after each input, so every input meets the same data. Translation and engine errors are the
// expected answer to bad input; a crash, a sanitizer report or any other exception is a finding.
#include "db/Driver.h"
#include "db/engines/sqlite/SqliteHooks.h"
#include "host/database/DemoData.h"
#include "host/database/HostRoutines.h"
#include "host/database/HostSchema.h"
#include "rtl/Exceptions.h"
#include "rtl/Strings.h"
#include <cstdint>
#include <cstring>
#include <memory>
#include <sqlite3.h>
#include <string_view>

namespace {

constexpr int StepBudget = 200000; // virtual machine steps per input, in units of 1000
constexpr const char* InputSavepoint = "fuzz_input";

struct Harness {
    std::unique_ptr<DbConnection> connection;
    sqlite3* db = nullptr;
    int steps = 0;
    bool guarded = false; // the input's statements are running
};

Harness& Self() {
    static Harness harness;
    return harness;
}

// Long statements (recursive queries, huge joins) stop after the budget.
int Progress(void* p) {
    return ++static_cast<Harness*>(p)->steps > StepBudget / 1000 ? 1 : 0;
}

// The input may not touch files, settings or the harness's own savepoint; the driver's savepoint
// for blocks is allowed (releasing it only merges it into the harness's).
int Authorize(void* p, int action, const char* a, const char* b, const char*, const char*) {
    if (!static_cast<Harness*>(p)->guarded) return SQLITE_OK;
    switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_PRAGMA:
    case SQLITE_TRANSACTION:
        return SQLITE_DENY;
    case SQLITE_SAVEPOINT:
        return b && std::strcmp(b, "karvo_block") == 0 ? SQLITE_OK : SQLITE_DENY;
    default:
        (void)a;
        return SQLITE_OK;
    }
}

void Exec(sqlite3* db, const std::string& sql) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw EDatabaseError(std::string("fuzz harness: ") + sqlite3_errmsg(db) + " in " + sql);
}

void Setup(Harness& h) {
    AddSqliteConnectionHook([](sqlite3* db, oracle::OracleDialect& dialect) {
        hostdb::InstallHostRoutines(db, dialect, hostdb::HostDbSettings{"fuzz-role-password"});
    });
    TStringList params;
    h.connection = CreateDriver("ORACLE")->Connect(nullptr, params);
    h.db = SqliteHandle(*h.connection);
    oracle::OracleDialect dialect(
        oracle::SqliteTarget()); // only to create the objects: the connection has its own
    hostdb::InstallHostRoutines(h.db, dialect, hostdb::HostDbSettings{"fuzz-role-password"});
    hostdb::CreateSchema(h.db, dialect);
    hostdb::LoadDemoData(h.db, dialect);
    sqlite3_limit(h.db, SQLITE_LIMIT_LENGTH, 1 << 20);
    sqlite3_limit(h.db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_progress_handler(h.db, 1000, Progress, &h);
    sqlite3_set_authorizer(h.db, Authorize, &h);
}

// Reads every row and value, in the forms the data layer asks for.
void Drain(DbCursor& cursor) {
    const int columns = cursor.ColumnCount();
    for (int i = 0; i < columns; ++i) {
        cursor.ColumnName(i);
        cursor.ColumnType(i, DbTypeFrom::AllRows);
    }
    while (cursor.Next())
        for (int i = 0; i < columns; ++i) {
            cursor.Value(i);
            for (TFieldType type : {ftInteger, ftFloat, ftDateTime, ftString})
                cursor.ValueAs(i, type);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Harness& h = Self();
    if (!h.connection) Setup(h);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Exec(h.db, std::string("SAVEPOINT ") + InputSavepoint);
    h.steps = 0;
    h.guarded = true;
    try {
        TParams none;
        if (auto cursor = h.connection->Execute(text, none)) Drain(*cursor);
    } catch (const EDatabaseError&) {
        // the clear refusal bad input deserves
    } catch (const EConvertError&) {
        // a value the data layer cannot read as the asked type
    }
    h.guarded = false;
    Exec(h.db, std::string("ROLLBACK TO ") + InputSavepoint);
    Exec(h.db, std::string("RELEASE ") + InputSavepoint);
    return 0;
}
