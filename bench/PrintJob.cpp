/*
 * Runs a print job from database to finished output and measures its parts separately. PrintBills
 * sets up the application, form and selection, times the plug-in's export call, then takes the
 * finished job from the form and has the writers draw it again on their own clocks. TimePrint
 * feeds the export time to the benchmark library and keeps the last run, which PrintResultLine
 * turns into text.
 */
#include "PrintJob.h"

#include "db/Database.h"
#include "host/app/HostDatabase.h"
#include "host/app/HostFreightForm.h"
#include "host/app/PluginPath.h"
#include "host/loader/PluginLibrary.h"
#include "rdprint/EscpWriter.h"
#include "rdprint/PdfWriter.h"
#include "rdprint/render/RendererEntryPoints.h"
#include "render/LazyModule.h"
#include "vcl/ModuleApplication.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// For a PDF this overwrites the file the export has just written at outPath. The stream closes at
// the end of its block, so the time includes the final flush.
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

// The same report drawn by the renderer module, which the component uses only for a text its print
// font cannot show: the measure of whether its own writer is still worth keeping.
void TimeCairoPdf(const TRDprintJob& job, const std::string& outPath, PrintRun& run) {
    const std::string path = outPath + ".cairo.pdf";
    const auto start = std::chrono::steady_clock::now();
    {
        // The inner block closes the file before its time and size are taken, so buffered bytes
        // count in both.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        LazyModuleFunction<TWritePdfFunction>(kRendererModule, kWritePdfSymbol)(job, out);
    }
    run.cairoSeconds = SecondsSince(start);
    run.cairoBytes = std::filesystem::file_size(path);
    std::filesystem::remove(path);
}
} // namespace

std::vector<std::string> SplitKeys(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    // An empty list gives no keys and a trailing comma adds none, but "1,,3" gives an empty key in
    // the middle.
    for (std::string key; std::getline(in, key, ',');)
        out.push_back(key);
    return out;
}

PrintRun PrintBills(const std::string& database, const std::vector<std::string>& keys, TRDprintOutput output,
                    const std::string& outPath, std::string& error) {
    TApplication app;
    // The global points at a local object, so it is set back to null before this function returns.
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
    // The job belongs to the form's component, so it can still be read after the plug-in is
    // unloaded.
    const TRDprintJob& job = form->RDprint1->Job();
    // Only the first three fields are set here; the PDF figures stay 0 for other outputs, and
    // PrintResultLine relies on that to leave them out.
    PrintRun run{took, static_cast<int>(job.Pages.size()), WriterSeconds(job, output, outPath)};
    if (output == TRDprintOutput::Pdf && !outPath.empty()) {
        run.bytes = std::filesystem::file_size(outPath);
        TimeCairoPdf(job, outPath, run);
    }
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
        // Setup and the extra writer runs stay out of the result this way, provided the benchmark
        // is registered with UseManualTime.
        state.SetIterationTime(run.seconds);
        state.counters["pages/s"] = run.pages / run.seconds;
        last = run;
    }
}

void PrintResultLine(const std::string& name, const PrintRun& run) {
    std::printf("print %s: %d pages in %.3f s, %.0f pages/s; the writer alone %.3f s", name.c_str(),
                run.pages, run.seconds, run.pages / run.seconds, run.writerSeconds);
    // A PDF of 2,048,000 bytes over 1,000 pages prints as 2.00 KB a page.
    if (run.bytes > 0)
        std::printf(", %.2f KB a page; cairo alone %.3f s, %.2f KB a page",
                    double(run.bytes) / 1024 / run.pages, run.cairoSeconds,
                    double(run.cairoBytes) / 1024 / run.pages);
    std::printf("\n");
}
