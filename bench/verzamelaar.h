#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>

// Prints the usual table and keeps each benchmark's time, so that ratios can be printed after it.
class Verzamelaar : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            ms[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
};
