// Shared by the benchmark programs: each benchmark keeps its fastest repetition (other
// work on the machine only ever slows a run down), and the program ends by printing the
// ratios of our code against its raw baseline measured in the same run.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Freed memory stays with the process, for both sides of every ratio alike: by default glibc
// hands a big build's freed heap back to the system and faults it in again on the next
// build, a cost that lands on whichever side happens to free and allocate in bulk.
inline void keepHeapWarm() {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 25); // glibc's largest: big blocks come from the heap too
}

// After an untimed teardown: glibc sorts the thousands of small blocks just freed at the next
// large request, which would bill the teardown to the first timed iteration.
inline void settleHeap() {
    void* volatile block = std::malloc(1 << 20); // volatile: the pair must not be optimised away
    std::free(block);
}

inline double fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

// A ratio against its target (target 0: for reading only).
inline void printRatio(const std::string& what, double ratio, double target) {
    std::cout << what << ": " << ratio << "x";
    if (target > 0)
        std::cout << " (target <= " << target << "x) " << (ratio <= target ? "ok" : "OVER TARGET");
    std::cout << "\n";
}

// One figure with its unit against an absolute target (target 0: for reading only).
inline void printFigure(const std::string& what, double value, const std::string& unit, double target) {
    std::cout << what << ": " << value << " " << unit;
    if (target > 0)
        std::cout << " (target <= " << target << " " << unit << ") "
                  << (value <= target ? "ok" : "OVER TARGET");
    std::cout << "\n";
}

// Keeps each benchmark's fastest repetition: its time and its counters.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = nameOf(run);
            auto [kept, first] = m_fastest.try_emplace(name, run);
            if (!first && run.GetAdjustedRealTime() < kept->second.GetAdjustedRealTime()) kept->second = run;
            for (const auto& [key, value] : run.counters) {
                auto [largest, added] = m_largest[name].try_emplace(key, value);
                if (!added) largest->second = std::max(largest->second, static_cast<double>(value));
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Benchmarks are named as registered, with their arguments: "BM_Step/4096".
    // The fastest repetition's time, in the benchmark's unit; 0 when it did not run.
    double time(const std::string& name) const {
        auto found = m_fastest.find(name);
        return found == m_fastest.end() ? 0 : found->second.GetAdjustedRealTime();
    }
    // A counter of the fastest repetition; 0 when the benchmark did not run.
    double counter(const std::string& name, const std::string& key) const {
        auto found = m_fastest.find(name);
        if (found == m_fastest.end()) return 0;
        auto value = found->second.counters.find(key);
        return value == found->second.counters.end() ? 0 : static_cast<double>(value->second);
    }
    // The largest value a counter took over the repetitions; 0 when the benchmark did not run.
    // For worst cases: the fastest repetition may be one that missed a rare slow case, while
    // other work on the machine can only make this larger, never hide one.
    double largestCounter(const std::string& name, const std::string& key) const {
        auto found = m_largest.find(name);
        if (found == m_largest.end()) return 0;
        auto value = found->second.find(key);
        return value == found->second.end() ? 0 : value->second;
    }

    // target 0: print the ratio for reading only.
    void printRatio(const std::string& what, const std::string& ours, const std::string& raw,
                    double target) const {
        printRatio(what, ours, {raw}, target);
    }
    // Against the fastest of several raw ways of doing the same work.
    void printRatio(const std::string& what, const std::string& ours, std::initializer_list<std::string> raws,
                    double target) const {
        const double a = time(ours);
        double fastestRaw = 0;
        for (const std::string& raw : raws)
            if (const double b = time(raw); b > 0) fastestRaw = fastestRaw > 0 ? std::min(fastestRaw, b) : b;
        if (a > 0 && fastestRaw > 0) bench::printRatio(what, a / fastestRaw, target);
    }

    // An absolute figure: the fastest repetition of one benchmark, in milliseconds.
    void printTime(const std::string& what, const std::string& name, double targetMs) const {
        if (const double t = time(name); t > 0) printFigure(what, t, "ms", targetMs);
    }

private:
    static std::string nameOf(const Run& run) {
        const auto& name = run.run_name;
        return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
    }
    std::map<std::string, Run> m_fastest;
    std::map<std::string, std::map<std::string, double>> m_largest;
};

// The programs' main: runs the benchmarks asked for, then prints the ratios.
template <class Report> int runAndReport(int argc, char** argv, Report report) {
    keepHeapWarm();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    report(reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench

#define CORVEL_BENCH(fn)                                                                                     \
    BENCHMARK(fn)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", bench::fastest)
