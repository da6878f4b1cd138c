// Applying 10,000 cached inserts through TUpdateSQL in one transaction, against the raw engine
// running the same insert prepared once, on both drivers; and appending rows in cached mode, which
// must grow linearly with the rows. The last lines give the ratios of the medians of CPU time (the
// work is the process's own; the machine may be shared while it runs).
#include "MedianReporter.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>

namespace {
constexpr int kRows = 10000;
// SQLite numbers named parameters in order of first appearance, so :ID is 1 and :EMISSAO is 5.
// BM_ApplyRaw binds by those numbers, so a new order in the VALUES list needs the same new order
// in its binds.
const char* kInsert =
    "INSERT INTO APPLYT (ID, NOME, VALOR, QTDE, EMISSAO) VALUES (:ID, :NOME, :VALOR, :QTDE, :EMISSAO)";
// Connections by driver name, kept between calls: the benchmark library may enter a benchmark
// function several times, and only the first entry for a driver opens the database and creates the
// table.
std::map<std::string, std::unique_ptr<TDatabase>> databases;

TDatabase& Open(const std::string& driver) {
    auto& db = databases[driver];
    if (!db) {
        db = std::make_unique<TDatabase>();
        db->SetDatabaseName("APPLY_" + driver);
        db->DriverName = driver;
        db->Open();
        // Both drivers hand out a sqlite3 handle here, so the table is made directly on the
        // engine. ID is not declared INTEGER, so SQLite keeps a separate unique index for it, and
        // both apply benchmarks pay for its upkeep.
        sqlite3_exec(static_cast<sqlite3*>(db->Handle()->NativeHandle()),
                     "CREATE TABLE APPLYT (ID NUMBER(9) PRIMARY KEY, NOME VARCHAR2(60), VALOR NUMBER(15,2), "
                     "QTDE NUMBER(6), EMISSAO DATE)",
                     nullptr, nullptr, nullptr);
    }
    return *db;
}

// Every round inserts the IDs 1..kRows again, so rows left from the round before would violate the
// primary key. The callers pause the clock around this.
void Empty(TDatabase& db) {
    sqlite3_exec(static_cast<sqlite3*>(db.Handle()->NativeHandle()), "DELETE FROM APPLYT", nullptr, nullptr,
                 nullptr);
}

// Appends the rows to a cached query whose update object inserts them.
void AppendRows(TQuery& q, int rows) {
    // Values follow from i alone, so each round repeats the same work: row 1000 gets VALOR 1250
    // and QTDE 0.
    for (int i = 1; i <= rows; ++i) {
        q.Append();
        q.FieldByName("ID")->SetAsInteger(i);
        q.FieldByName("NOME")->SetAsString("Cliente " + std::to_string(i));
        q.FieldByName("VALOR")->SetAsFloat(i * 1.25);
        q.FieldByName("QTDE")->SetAsInteger(i % 1000);
        q.FieldByName("EMISSAO")->SetAsDateTime(TDateTime(45292 + i % 365));
        q.Post();
    }
}

struct CachedQuery {
    explicit CachedQuery(TDatabase& db) {
        q.DatabaseName = db.DatabaseName();
        // Appended IDs start at 1, so this condition opens an empty result even when the table
        // still holds rows from another benchmark.
        q.SQL.SetText("SELECT ID, NOME, VALOR, QTDE, EMISSAO FROM APPLYT WHERE ID < 0");
        q.CachedUpdates = true;
        update.InsertSQL.SetText(kInsert);
        q.SetUpdateObject(&update);
        q.Open();
    }
    // Declared before q so that it is destroyed after it: q holds a pointer to this object.
    TUpdateSQL update;
    TQuery q;
};

void BM_ApplyTUpdateSQL(benchmark::State& state, const std::string& driver) {
    TDatabase& db = Open(driver);
    for (auto _ : state) {
        state.PauseTiming();
        Empty(db);
        auto cached = std::make_unique<CachedQuery>(db);
        AppendRows(cached->q, kRows);
        state.ResumeTiming();
        // The timed part covers the transaction, the writing of the cached rows and the clearing
        // of their pending state by CommitUpdates, which follows the commit so that the cache
        // gives up its changes only once the database has them.
        db.StartTransaction();
        cached->q.ApplyUpdates();
        db.Commit();
        cached->q.CommitUpdates();
        state.PauseTiming();
        // Freeing 10,000 cached rows is kept off the clock, which must be running again when the
        // iteration ends.
        cached.reset();
        state.ResumeTiming();
    }
}

void BM_ApplyRaw(benchmark::State& state, const std::string& driver) {
    TDatabase& db = Open(driver);
    auto* raw = static_cast<sqlite3*>(db.Handle()->NativeHandle());
    for (auto _ : state) {
        state.PauseTiming();
        Empty(db);
        state.ResumeTiming();
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(raw, kInsert, -1, &stmt, nullptr);
        // Formatting the name and date is timed along with the engine's work. For i = 1000 the
        // date is 2024-05-21 (1 + 1000 % 12 = 5, 1 + 1000 % 28 = 21); days stop at 28, so they
        // exist in every month.
        for (int i = 1; i <= kRows; ++i) {
            const std::string name = "Cliente " + std::to_string(i);
            char date[32];
            std::snprintf(date, sizeof date, "2024-%02d-%02d 00:00:00", 1 + i % 12, 1 + i % 28);
            sqlite3_bind_int64(stmt, 1, i);
            // Bindings outlast sqlite3_reset, while the name and date buffers end with each pass;
            // SQLITE_TRANSIENT makes SQLite take its own copy.
            sqlite3_bind_text(stmt, 2, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(stmt, 3, i * 1.25);
            sqlite3_bind_int64(stmt, 4, i % 1000);
            sqlite3_bind_text(stmt, 5, date, -1, SQLITE_TRANSIENT);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    }
}

// Appending in cached mode: the time per row must not grow with the rows already there.
void BM_CachedAppend(benchmark::State& state) {
    TDatabase& db = Open("SQLITE");
    for (auto _ : state) {
        state.PauseTiming();
        auto cached = std::make_unique<CachedQuery>(db);
        state.ResumeTiming();
        // Nothing is applied, so only the cache grows and the table is not written.
        AppendRows(cached->q, static_cast<int>(state.range(0)));
        state.PauseTiming();
        cached.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK_CAPTURE(BM_ApplyTUpdateSQL, ORACLE, std::string("ORACLE"))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_ApplyRaw, ORACLE, std::string("ORACLE"))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_ApplyTUpdateSQL, SQLITE, std::string("SQLITE"))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_ApplyRaw, SQLITE, std::string("SQLITE"))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
// Each size doubles the one before, so linear appending should about double the time, where
// quadratic would quadruple it. Complexity() reports the best-fitting curve.
BENCHMARK(BM_CachedAppend)
    ->Unit(benchmark::kMillisecond)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Complexity();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* driver : {"ORACLE", "SQLITE"}) {
        const std::string suffix = std::string("/") + driver;
        const double apply = reporter.Median("BM_ApplyTUpdateSQL" + suffix, true);
        const double raw = reporter.Median("BM_ApplyRaw" + suffix, true);
        // Median returns 0 for a benchmark that was filtered out, which skips the ratio and avoids
        // a division by zero. Medians of 30 and 12 print 2.50.
        if (apply > 0 && raw > 0) std::printf("ratio apply/raw (%s): %.2f\n", driver, apply / raw);
    }
    databases.clear();
    return 0;
}
