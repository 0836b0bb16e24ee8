#pragma once
// Reports per phone address: a token bucket per address, so that a burst
// from one phone is cut off while other phones still report. Thread-safe.

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace arvelo::phones {

class RateLimit {
public:
    using Clock = std::chrono::steady_clock;

    RateLimit(int burst, double refillSeconds) : burst_(burst < 1 ? 1 : burst), refillSeconds_(refillSeconds) {}

    // Takes one token of the address's bucket; false when it is empty.
    bool take(const std::string& address, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point at{};
    };
    // Addresses remembered at most; full buckets are forgotten first.
    static constexpr std::size_t maxAddresses = 4096;

    void forgetFull(Clock::time_point now);

    int burst_;
    double refillSeconds_;
    std::mutex mutex_;
    std::map<std::string, Bucket> buckets_;
};

}  // namespace arvelo::phones
