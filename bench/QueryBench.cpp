// Opening and reading every field of 100,000 rows through TQuery, against the raw engine reading
// the same statement. The last line gives the ratio of the medians.
#include "MedianReporter.h"
#include "db/Database.h"
#include "db/Query.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace {
const char* kSelect = "SELECT ID, NOME, VALOR, QTDE, EMISSAO, OBS FROM BENCH";
std::unique_ptr<TDatabase> database;

void CreateData(const std::string& path = ":memory:") {
    database = std::make_unique<TDatabase>();
    database->SetDatabaseName("BENCH");
    database->DriverName = "SQLITE";
    database->Params.Add("SERVER NAME=" + path);
    database->Open();
    auto* db = static_cast<sqlite3*>(database->Handle()->NativeHandle());
    sqlite3_exec(db,
                 "CREATE TABLE BENCH (ID NUMBER(9), NOME VARCHAR2(60), VALOR NUMBER(15,2), QTDE NUMBER(6), "
                 "EMISSAO DATE, OBS VARCHAR2(200));"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                 "INSERT INTO BENCH SELECT i, 'Cliente ' || i, i * 1.25, i % 1000, "
                 "date('2024-01-01', '+' || (i % 365) || ' days') || ' 00:00:00', "
                 "CASE WHEN i % 3 = 0 THEN NULL ELSE 'Observação da linha ' || i END FROM n;",
                 nullptr, nullptr, nullptr);
}

void ReadThroughTQuery(benchmark::State& state, bool uniDirectional) {
    for (auto _ : state) {
        TQuery q;
        q.DatabaseName = "BENCH";
        q.UniDirectional = uniDirectional;
        q.SQL.SetText(kSelect);
        q.Open();
        double sum = 0;
        size_t chars = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            sum += q.Fields()[0]->AsInteger() + q.Fields()[2]->AsFloat() + q.Fields()[3]->AsInteger() +
                   q.Fields()[4]->AsDateTime().Value;
            chars += q.Fields()[1]->AsString().size() + q.Fields()[5]->AsString().size();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
}

// The default query keeps every record (bookmarks, going back, editing); a unidirectional one keeps
// only the current record, as a forward read needs.
void BM_TQuery(benchmark::State& state) {
    ReadThroughTQuery(state, false);
}
void BM_TQueryUniDirectional(benchmark::State& state) {
    ReadThroughTQuery(state, true);
}

void BM_RawSqlite(benchmark::State& state) {
    auto* db = static_cast<sqlite3*>(database->Handle()->NativeHandle());
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, kSelect, -1, &stmt, nullptr);
        double sum = 0;
        size_t chars = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            sum += sqlite3_column_int(stmt, 0) + sqlite3_column_double(stmt, 2) + sqlite3_column_int(stmt, 3);
            const unsigned char* d = sqlite3_column_text(stmt, 4);
            int y, m, dd;
            if (d && std::sscanf(reinterpret_cast<const char*>(d), "%d-%d-%d", &y, &m, &dd) == 3) sum += dd;
            for (int c : {1, 5}) {
                const unsigned char* t = sqlite3_column_text(stmt, c);
                if (t) chars += std::string(reinterpret_cast<const char*>(t)).size();
            }
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
}

BENCHMARK(BM_TQuery)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TQueryUniDirectional)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawSqlite)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

// Peak resident memory of the process so far, in kilobytes.
long PeakKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// How much the peak memory grows while one query opens on the 100,000 rows of a database file
// (the engine's page cache included, as a user of the query sees it).
int MeasureOpening() {
    char folder[] = "/tmp/bench_query-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string path = std::string(folder) + "/bench.db";
    CreateData(path);
    database.reset();
    CreateData(path); // a fresh connection: the rows are in the file, the page cache is empty
    const long before = PeakKilobytes();
    {
        TQuery q;
        q.DatabaseName = "BENCH";
        q.SQL.SetText(kSelect);
        q.Open();
        q.Last();
        std::printf("opening of %d rows: peak memory grew by %.1f MB (%ld bytes a row)\n", q.RecordCount(),
                    (PeakKilobytes() - before) / 1024.0, (PeakKilobytes() - before) * 1024 / q.RecordCount());
    }
    database.reset();
    std::filesystem::remove_all(folder);
    return 0;
}

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--memory") return MeasureOpening();
    benchmark::Initialize(&argc, argv);
    CreateData();
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double q = reporter.medians["BM_TQuery"], raw = reporter.medians["BM_RawSqlite"];
    const double forward = reporter.medians["BM_TQueryUniDirectional"];
    if (raw > 0) {
        std::printf("ratio TQuery(UniDirectional)/raw: %.2f\n", forward / raw);
        std::printf("ratio TQuery/raw: %.2f\n", q / raw);
    }
    database.reset();
    return 0;
}
