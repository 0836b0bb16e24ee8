#pragma once
// A benchmark that cannot measure what it is for (its server did not start,
// the phones were not answered) ends the whole run at once with the reason
// and a failing exit status. Skipping it with an error instead would leave
// Google Benchmark 1.7 to crash when it computes the statistics of
// repetitions of which only some were skipped, and the budget without a figure.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace arvelo::bench {

[[noreturn]] inline void cannotMeasure(const std::string& benchmark, const std::string& why) {
    std::fflush(stdout);
    std::fprintf(stderr, "\n%s cannot measure: %s\n", benchmark.c_str(), why.c_str());
    std::fflush(stderr);
    // At once: the clients' threads may still be running.
    std::_Exit(2);
}

}  // namespace arvelo::bench
