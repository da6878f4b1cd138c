#pragma once
// A console reporter that also keeps the median of each benchmark, for the ratio lines the
// programs print at the end.
#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

class MedianReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> medians; // by function name, in the benchmark's unit
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.aggregate_name == "median") medians[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};
