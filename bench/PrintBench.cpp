// Printing 10,000 freight bills through the loaded plug-in, the way karvo-host print does: to ESC/P
// bytes and to PDF. Only the export call is timed (the selection in the grid is made before it);
// the last lines give each output's time and pages per second, and the time of the component's
// writer alone on the same report (without walking the bills).
//
//   bench_print [benchmark options]       runs the benchmarks on a fresh database in a scratch folder
//   bench_print --make-db FILE [COUNT]    writes a demo database with COUNT bills (10,000) and the
//                                         key list for --bills to FILE.keys
#include "BillDatabase.h"
#include "db/Database.h"
#include "host/app/HostDatabase.h"
#include "host/app/HostFreightForm.h"
#include "host/app/PluginPath.h"
#include "host/loader/PluginLibrary.h"
#include "rdprint/EscpWriter.h"
#include "rdprint/PdfWriter.h"
#include "rdprint/RDprint.h"
#include "vcl/ModuleApplication.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace {
constexpr int kBills = 10000;
std::string databasePath;
std::vector<std::string> keys;

std::vector<std::string> SplitKeys(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    for (std::string key; std::getline(in, key, ',');)
        out.push_back(key);
    return out;
}

struct PrintRun {
    double seconds = 0;
    int pages = 0;
    double writerSeconds = 0; // the same report written again by the component alone
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double WriterSeconds(const TRDprintJob& job, TRDprintOutput output, const std::string& outPath) {
    const auto start = std::chrono::steady_clock::now();
    if (output == TRDprintOutput::Pdf) {
        std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
        WritePdf(job, out);
    } else {
        std::ostringstream out;
        WriteEscp(job, out);
    }
    return SecondsSince(start);
}
std::map<std::string, PrintRun> results; // the last run of each output

// One print job as the host command runs it, timing only the export call.
PrintRun PrintOnce(TRDprintOutput output, const std::string& outPath, std::string& error) {
    TApplication app;
    Application = &app;
    auto db = OpenHostDatabase(databasePath);
    TF_Fretes_CTRC* form = CreateFreightForm(&app, db->DatabaseName());
    SelectFreightBills(*form, keys);
    std::ostringstream bytes;
    TRDprintDestination& destination = form->RDprint1->Destination;
    destination.Output = output;
    if (outPath.empty())
        destination.Stream = &bytes;
    else
        destination.Path = outPath;
    PluginLibrary plugin(PluginPath());
    plugin.Sync(*db, {{"LANGUAGE", "1"}, {"DEFAULT COMPANY", "1"}, {"SERVER NAME", databasePath}});
    const auto start = std::chrono::steady_clock::now();
    plugin.PrintValdrin(form);
    const double took = SecondsSince(start);
    plugin.Unload();
    if (!form->RDprint1->Errors().empty()) error = form->RDprint1->Errors().front();
    const TRDprintJob& job = form->RDprint1->Job();
    PrintRun run{took, static_cast<int>(job.Pages.size()), WriterSeconds(job, output, outPath)};
    Application = nullptr;
    return run;
}

void Print(benchmark::State& state, const char* name, TRDprintOutput output, const std::string& outPath) {
    for (auto _ : state) {
        std::string error;
        const PrintRun run = PrintOnce(output, outPath, error);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
        state.counters["pages/s"] = run.pages / run.seconds;
        results[name] = run;
    }
}

std::filesystem::path scratch;

void BM_PrintEscp(benchmark::State& state) {
    Print(state, "ESC/P", TRDprintOutput::Printer, "");
}
void BM_PrintPdf(benchmark::State& state) {
    Print(state, "PDF", TRDprintOutput::Pdf, (scratch / "bills.pdf").string());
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
        std::printf("print %s: %d pages in %.3f s, %.0f pages/s; the writer alone %.3f s\n", name.c_str(),
                    run.pages, run.seconds, run.pages / run.seconds, run.writerSeconds);
    std::filesystem::remove_all(scratch);
    return 0;
}
