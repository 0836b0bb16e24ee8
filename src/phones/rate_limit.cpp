/*
 * Decides whether an address may go ahead now, with buckets that are refilled from the elapsed
 * time when they are looked at, not by a timer. take() brings the bucket up to date and then
 * spends from it, all under the mutex; forgetFull() runs inside that lock, when a new address
 * meets a full map.
 */
#include "phones/rate_limit.h"

#include <algorithm>

namespace arvelo::phones {

namespace {

double refilled(double tokens, RateLimit::Clock::time_point at, RateLimit::Clock::time_point now, int burst,
                double refillSeconds) {
    const double seconds = std::chrono::duration<double>(now - at).count();
    if (refillSeconds <= 0) return burst;
    // With burst 5 and refillSeconds 2, 1.5 tokens become 3 after three seconds and stop at 5
    // after a minute.
    return std::min<double>(burst, tokens + std::max(0.0, seconds) / refillSeconds);
}

}  // namespace

bool RateLimit::take(const std::string& address, Clock::time_point now) {
    const std::lock_guard lock(mutex_);
    auto found = buckets_.find(address);
    if (found == buckets_.end()) {
        if (buckets_.size() >= maxAddresses) forgetFull(now);
        found = buckets_.emplace(address, Bucket{static_cast<double>(burst_), now}).first;
    }
    Bucket& bucket = found->second;
    bucket.tokens = refilled(bucket.tokens, bucket.at, now, burst_, refillSeconds_);
    bucket.at = now;
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

void RateLimit::forgetFull(Clock::time_point now) {
    for (auto it = buckets_.begin(); it != buckets_.end();)
        if (refilled(it->second.tokens, it->second.at, now, burst_, refillSeconds_) >= burst_)
            it = buckets_.erase(it);
        else
            ++it;
    // Every address is busy: an attacker with many addresses; start afresh
    // rather than grow without end.
    if (buckets_.size() >= maxAddresses) buckets_.clear();
}

}  // namespace arvelo::phones
