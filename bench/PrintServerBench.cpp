// Printing 10,000 freight bills through the loaded plug-in from a database on the PostgreSQL server
// KARVO_TEST_PG names, to ESC/P bytes and to PDF, and the same from a file of the embedded engine in
// the same run. Only the export call is timed; the last lines give each output's time and pages per
// second on each engine (the last run), and how much longer the server takes (the ratio of the
// medians of three runs).
//
//   bench_print_server [benchmark options]         runs the benchmarks on fresh databases
//   bench_print_server --make-db CONNINFO [COUNT]  makes the demo schemas with COUNT bills (10,000)
//                                                  in that empty database and prints the key list
//                                                  for karvo-host print --bills
#include "BillDatabase.h"
#include "MedianReporter.h"
#include "PrintJob.h"
#include "db/engines/postgresql/PgConnection.h"
#include "host/database/tests/PgScratchDatabase.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace {
constexpr int kBills = 10000;
std::string serverDb, fileDb;
std::vector<std::string> keys;
std::filesystem::path scratch;
std::map<std::string, PrintRun> results; // the last run of each output and engine

void BM_PrintEscpServer(benchmark::State& state) {
    TimePrint(state, serverDb, keys, TRDprintOutput::Printer, "", results["ESC/P, PostgreSQL"]);
}
void BM_PrintPdfServer(benchmark::State& state) {
    TimePrint(state, serverDb, keys, TRDprintOutput::Pdf, (scratch / "server.pdf").string(),
              results["PDF, PostgreSQL"]);
}
void BM_PrintEscpEmbedded(benchmark::State& state) {
    TimePrint(state, fileDb, keys, TRDprintOutput::Printer, "", results["ESC/P, embedded"]);
}
void BM_PrintPdfEmbedded(benchmark::State& state) {
    TimePrint(state, fileDb, keys, TRDprintOutput::Pdf, (scratch / "file.pdf").string(),
              results["PDF, embedded"]);
}
// Three runs of each, so that the ratios compare medians.
BENCHMARK(BM_PrintEscpServer)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_PrintEscpEmbedded)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BM_PrintPdfServer)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_PrintPdfEmbedded)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);

std::unique_ptr<DbConnection> Connect(const std::string& conninfo) {
    TStringList params;
    params.Add("SERVER NAME=" + conninfo);
    return CreateDriver("POSTGRESQL")->Connect(nullptr, params);
}

int MakeDatabaseCommand(int argc, char** argv) {
    const int count = argc > 3 ? std::atoi(argv[3]) : kBills;
    auto connection = Connect(argv[2]);
    std::printf("%s\n", MakeServerBillDatabase(static_cast<PgConnection&>(*connection), count).c_str());
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--make-db") return MakeDatabaseCommand(argc, argv);
    const auto server = PgScratchDatabase::Server();
    if (!server) {
        std::printf("bench_print_server: %s; nothing measured\n", PgScratchDatabase::NoServer);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    char folder[] = "/tmp/bench_print_server-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    scratch = folder;
    fileDb = (scratch / "bills.db").string();
    keys = SplitKeys(MakeBillDatabase(fileDb, kBills));
    PgScratchDatabase database(*server);
    serverDb = database.ConnInfo();
    {
        auto owner = Connect(serverDb);
        MakeServerBillDatabase(static_cast<PgConnection&>(*owner), kBills);
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, run] : results)
        if (run.seconds > 0) PrintResultLine(name, run);
    for (const auto& [output, kind] : {std::pair{"ESC/P", "Escp"}, std::pair{"PDF", "Pdf"}}) {
        const double onServer = reporter.Median(std::string("BM_Print") + kind + "Server");
        const double onFile = reporter.Median(std::string("BM_Print") + kind + "Embedded");
        if (onServer > 0 && onFile > 0)
            std::printf("ratio print %s PostgreSQL/embedded: %.2f (medians)\n", output, onServer / onFile);
    }
    std::filesystem::remove_all(scratch);
    return 0;
}
