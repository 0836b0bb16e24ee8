#pragma once
// Runs the registered benchmarks and prints each budgeted benchmark's time as a
// ratio to its baseline from the same run, so figures do not depend on the
// machine. Use ARVELO_RATIO_MAIN({{"BM_Encode", "BM_RawDump", 2.5}, ...}).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace arvelo::bench {

struct Ratio {
    std::string measured;
    std::string baseline;
    double budget;
};

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            // Run with --benchmark_repetitions, a benchmark is read by its
            // median, which one disturbed repetition does not move.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // A run stopped with an error measured nothing: its budget is then not met.
            if (run.error_occurred) continue;
            if (median ||
                (run.run_type == Run::RT_Iteration && run.iterations > 0 && !medians_.count(run.run_name.str()))) {
                const std::string name = run.run_name.str();
                if (median) medians_.insert(name);
                // CPU time: the other core may be busy, which would skew wall-clock ratios.
                seconds_[name] = run.GetAdjustedCPUTime();
                // Where a budget holds for the wall clock too.
                seconds_[name + "/wall"] = run.GetAdjustedRealTime();
                // A benchmark that tells the program's own CPU time from its
                // client's (seconds an iteration) is also read by that.
                if (const auto program = run.counters.find("program_cpu"); program != run.counters.end())
                    seconds_[name + "/program_cpu"] =
                        program->second.value * benchmark::GetTimeUnitMultiplier(run.time_unit);
                // One that enters several results an iteration is also read by the time of one.
                if (const auto results = run.counters.find("results");
                    results != run.counters.end() && results->second.value > 0)
                    seconds_[name + "/result"] = seconds_[name] / results->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const std::map<std::string, double>& times() const { return seconds_; }

private:
    std::map<std::string, double> seconds_;
    std::set<std::string> medians_;
};

// Returns non-zero when a ratio is over its budget or one of its two
// benchmarks did not run (left out by a filter, failed, or renamed).
inline int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    int over = 0;
    std::printf("\n%-40s %-28s %8s %8s\n", "measured", "baseline", "ratio", "budget");
    for (const auto& r : ratios) {
        const auto m = reporter.times().find(r.measured);
        const auto b = reporter.times().find(r.baseline);
        if (m == reporter.times().end() || b == reporter.times().end() || b->second <= 0) {
            ++over;
            std::printf("%-40s %-28s %8s %8.2f NOT MEASURED\n", r.measured.c_str(), r.baseline.c_str(), "-", r.budget);
            continue;
        }
        const double ratio = m->second / b->second;
        const bool ok = r.budget <= 0 || ratio <= r.budget;
        over += ok ? 0 : 1;
        std::printf("%-40s %-28s %8.3f %8.2f %s\n", r.measured.c_str(), r.baseline.c_str(), ratio, r.budget,
                    ok ? "ok" : "OVER BUDGET");
    }
    return over == 0 ? 0 : 1;
}

}  // namespace arvelo::bench
