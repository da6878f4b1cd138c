// Printing 10,000 freight bills through the loaded plug-in, the way karvo-host print does: to ESC/P
// bytes and to PDF. Only the export call is timed (the selection in the grid is made before it);
// the last lines give each output's time and pages per second, and the time of the component's
// writer alone on the same report (without walking the bills).
//
//   bench_print [benchmark options]       runs the benchmarks on a fresh database in a scratch folder
//   bench_print --make-db FILE [COUNT]    writes a demo database with COUNT bills (10,000) and the
//                                         key list for --bills to FILE.keys
#include "BillDatabase.h"
#include "PrintJob.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace {
constexpr int kBills = 10000;
std::string databasePath;
std::vector<std::string> keys;

std::map<std::string, PrintRun> results; // the last run of each output

std::filesystem::path scratch;

void BM_PrintEscp(benchmark::State& state) {
    TimePrint(state, databasePath, keys, TRDprintOutput::Printer, "", results["ESC/P"]);
}
void BM_PrintPdf(benchmark::State& state) {
    TimePrint(state, databasePath, keys, TRDprintOutput::Pdf, (scratch / "bills.pdf").string(),
              results["PDF"]);
}
BENCHMARK(BM_PrintEscp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_PrintPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(1);

int MakeDatabaseCommand(int argc, char** argv) {
    const std::string path = argv[2];
    const int count = argc > 3 ? std::atoi(argv[3]) : kBills;
    const std::string list = MakeBillDatabase(path, count);
    std::ofstream(path + ".keys") << list << "\n";
    std::printf("%s: %d bills of company 1; keys in %s.keys\n", path.c_str(), count, path.c_str());
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--make-db") return MakeDatabaseCommand(argc, argv);
    benchmark::Initialize(&argc, argv);
    char folder[] = "/tmp/bench_print-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    scratch = folder;
    databasePath = (scratch / "bills.db").string();
    keys = SplitKeys(MakeBillDatabase(databasePath, kBills));
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [name, run] : results)
        if (run.seconds > 0) PrintResultLine(name, run);
    std::filesystem::remove_all(scratch);
    return 0;
}
