#include "PrintJob.h"

#include "db/Database.h"
#include "host/app/HostDatabase.h"
#include "host/app/HostFreightForm.h"
#include "host/app/PluginPath.h"
#include "host/loader/PluginLibrary.h"
#include "rdprint/EscpWriter.h"
#include "rdprint/PdfWriter.h"
#include "vcl/ModuleApplication.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {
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
} // namespace

std::vector<std::string> SplitKeys(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    for (std::string key; std::getline(in, key, ',');)
        out.push_back(key);
    return out;
}

PrintRun PrintBills(const std::string& database, const std::vector<std::string>& keys, TRDprintOutput output,
                    const std::string& outPath, std::string& error) {
    TApplication app;
    Application = &app;
    auto db = OpenHostDatabase(database);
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
    plugin.Sync(*db, {{"LANGUAGE", "1"}, {"DEFAULT COMPANY", "1"}, {"SERVER NAME", database}});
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

void TimePrint(benchmark::State& state, const std::string& database, const std::vector<std::string>& keys,
               TRDprintOutput output, const std::string& outPath, PrintRun& last) {
    for (auto _ : state) {
        std::string error;
        const PrintRun run = PrintBills(database, keys, output, outPath, error);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
        state.counters["pages/s"] = run.pages / run.seconds;
        last = run;
    }
}

void PrintResultLine(const std::string& name, const PrintRun& run) {
    std::printf("print %s: %d pages in %.3f s, %.0f pages/s; the writer alone %.3f s\n", name.c_str(),
                run.pages, run.seconds, run.pages / run.seconds, run.writerSeconds);
}
