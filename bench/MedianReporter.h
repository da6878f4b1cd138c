#pragma once
// Keeps the median real time of each benchmark while the console shows everything, so that a
// benchmark program can print its ratios last.
#include <benchmark/benchmark.h>
#include <map>
#include <string>

class MedianReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> medians;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.aggregate_name == "median") medians[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};
