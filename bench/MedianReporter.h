#pragma once
// A console reporter that also keeps the median of each benchmark, for the ratio lines the
// programs print at the end. A ratio is only ever taken between medians: a benchmark that ran
// without repetitions has none, and its ratio line says so instead of using a single run.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class MedianReporter : public benchmark::ConsoleReporter {
  public:
    // By the benchmark's name as the console shows it, without the repetitions: "BM_Read",
    // "BM_Apply/ORACLE" (a captured case), "BM_Translate/2/40000" (arguments); in the benchmark's
    // unit. Real time (the manual time of a benchmark that sets it) and CPU time.
    std::map<std::string, double> medians, cpuMedians;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            if (r.aggregate_name != "median") continue;
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
            medians[name] = r.GetAdjustedRealTime();
            cpuMedians[name] = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median of `name` (real time, or CPU time), or 0 after a line naming it as not measured.
    double Median(const std::string& name, bool cpu = false) const {
        const auto& from = cpu ? cpuMedians : medians;
        const auto it = from.find(name);
        if (it != from.end() && it->second > 0) return it->second;
        std::printf("%s: no median (not run, or run without repetitions)\n", name.c_str());
        return 0;
    }
};
