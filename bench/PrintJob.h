#pragma once
// One print job of freight bills through the loaded plug-in, as karvo-host print runs it, with only
// the export call timed.
#include "rdprint/RDprint.h"
#include <string>
#include <vector>

namespace benchmark {
class State;
}

struct PrintRun {
    double seconds = 0;
    int pages = 0;
    double writerSeconds = 0; // the same report written again by the component alone
    size_t bytes = 0;         // of the PDF the component wrote
    double cairoSeconds = 0;  // PDF only: the same report drawn by the cairo renderer instead
    size_t cairoBytes = 0;
};

// "1,2,3" as its keys.
std::vector<std::string> SplitKeys(const std::string& list);

// Prints the bills `keys` of `database` (a file or a PostgreSQL connection string) with the Valdrin
// layout to `output`: to `outPath`, or to memory when it is empty. The component's first error, if
// any, lands in `error`.
PrintRun PrintBills(const std::string& database, const std::vector<std::string>& keys, TRDprintOutput output,
                    const std::string& outPath, std::string& error);

// PrintBills once per iteration of `state`, timed by the export call alone; the last run lands in
// `last`. A print error ends the benchmark with that error.
void TimePrint(benchmark::State& state, const std::string& database, const std::vector<std::string>& keys,
               TRDprintOutput output, const std::string& outPath, PrintRun& last);

// "print NAME: N pages in S s, P pages/s; the writer alone W s", and for a PDF its bytes a page and
// the cairo renderer's time and bytes a page on the same report.
void PrintResultLine(const std::string& name, const PrintRun& run);
