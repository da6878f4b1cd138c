// Translating statements with very long operator chains (+ - / || and CASE ... END terms) or many
// query blocks with (+) joins, against
// the raw engine scanning the same text (sqlite3_complete, its own tokenizer pass). Translation is
// linear: four times the terms take about four times as long. The last lines give the time of
// 40,000 terms, the growth from 10,000 to 40,000 terms and the ratio to the raw engine, in CPU time
// (the machine may be shared while it runs).
#include "MedianReporter.h"
#include "db/engines/sqlite/SqliteTarget.h"
#include "db/oracle/OracleDialect.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <sqlite3.h>
#include <string>

namespace {

const char* const kTerms[] = {" + 1", " - 1", " / 2", " || 'x'", " || CASE WHEN 1 = 1 THEN 'a' END"};
const char* const kNames[] = {"plus", "minus", "divide", "concat", "case", "(+) joins"};
constexpr int kKinds = 6;
const char* const kOuterJoin = "SELECT A.X FROM T A, U B WHERE A.X = B.Y(+)";

std::string Statement(int kind, int64_t terms) {
    if (kind == 5) { // query blocks with old-style outer joins, one per term
        std::string sql = kOuterJoin;
        for (int64_t i = 1; i < terms; ++i)
            sql += std::string(" UNION ") + kOuterJoin;
        return sql;
    }
    std::string sql = "SELECT 1";
    for (int64_t i = 1; i < terms; ++i)
        sql += kTerms[kind];
    return sql + " FROM DUAL";
}

void BM_Translate(benchmark::State& state) {
    const std::string sql = Statement(static_cast<int>(state.range(0)), state.range(1));
    const oracle::OracleDialect dialect(oracle::SqliteTarget());
    for (auto _ : state)
        benchmark::DoNotOptimize(dialect.Translate(sql));
}

void BM_RawScan(benchmark::State& state) {
    const std::string sql = Statement(static_cast<int>(state.range(0)), state.range(1)) + ";";
    for (auto _ : state)
        benchmark::DoNotOptimize(sqlite3_complete(sql.c_str()));
}

void Arguments(benchmark::internal::Benchmark* b) {
    for (int kind = 0; kind < kKinds; ++kind)
        for (int64_t terms : {10000, 40000})
            b->Args({kind, terms});
}

BENCHMARK(BM_Translate)
    ->Apply(Arguments)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RawScan)
    ->Apply(Arguments)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    // The allocator keeps what it frees: otherwise a large statement's lists go back to the system
    // after each translation and fault in again on the next, a cost of the kernel's that the small
    // statements, kept in the heap, never pay, and the growth would measure that cliff.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int kind = 0; kind < kKinds; ++kind) {
        const std::string k = std::to_string(kind);
        const double big = reporter.Median("BM_Translate/" + k + "/40000", true);
        const double small = reporter.Median("BM_Translate/" + k + "/10000", true);
        const double raw = reporter.Median("BM_RawScan/" + k + "/40000", true);
        if (big > 0 && small > 0 && raw > 0)
            std::printf("%-7s 40,000 terms: %.1f ms CPU; 40,000/10,000 terms: %.1fx (linear: 4x); "
                        "translate/raw scan: %.0fx\n",
                        kNames[kind], big, big / small, big / raw);
    }
    return 0;
}
