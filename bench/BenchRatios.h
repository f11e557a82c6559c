// Shared by the benchmark programs: each benchmark keeps its fastest repetition (other
// work on the machine only ever slows a run down), and the program ends by printing the
// ratios of our code against its raw baseline measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace bench {

inline double fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
                m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // target 0: print the ratio for reading only.
    void printRatio(const std::string& what, const std::string& ours, const std::string& raw,
                    double target) const {
        auto a = m_times.find(ours), b = m_times.find(raw);
        if (a == m_times.end() || b == m_times.end() || b->second <= 0) return;
        const double ratio = a->second / b->second;
        std::cout << what << ": " << ratio << "x";
        if (target > 0)
            std::cout << " (target <= " << target << "x) " << (ratio <= target ? "ok" : "OVER TARGET");
        std::cout << "\n";
    }

    // An absolute figure: the fastest repetition of one benchmark, in milliseconds.
    void printTime(const std::string& what, const std::string& name, double targetMs) const;

private:
    std::map<std::string, double> m_times;
};

// One figure with its unit against an absolute target (target 0: for reading only).
inline void printFigure(const std::string& what, double value, const std::string& unit, double target) {
    std::cout << what << ": " << value << " " << unit;
    if (target > 0)
        std::cout << " (target <= " << target << " " << unit << ") "
                  << (value <= target ? "ok" : "OVER TARGET");
    std::cout << "\n";
}

inline void RatioReporter::printTime(const std::string& what, const std::string& name,
                                     double targetMs) const {
    auto found = m_times.find(name);
    if (found != m_times.end()) printFigure(what, found->second, "ms", targetMs);
}

} // namespace bench

#define CORVEL_BENCH(fn)                                                                                     \
    BENCHMARK(fn)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", bench::fastest)
