#pragma once
// Random sources. Draws must be repeatable from a seed on every platform and
// compiler, so they never go through <random>'s distributions or std::shuffle.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace arvelo {

// Deterministic generator for every draw (SplitMix64 seeding xoshiro256**).
class DrawRandom {
public:
    explicit DrawRandom(std::int64_t seed);
    // The generator at a given state, to compare it with the outputs
    // published with its reference code.
    static DrawRandom fromState(const std::array<std::uint64_t, 4>& state);

    std::uint64_t next();
    // Uniform in [0, bound); bound must be at least 1.
    std::uint64_t below(std::uint64_t bound);

    // Fisher–Yates, from the last element down.
    template <typename T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(below(i));
            if (j != i - 1) std::swap(items[i - 1], items[j]);
        }
    }

private:
    std::uint64_t s_[4];
};

// Seed of a later draw derived from the tournament seed, in wrapping 64-bit
// arithmetic so that any stored seed works.
std::int64_t derivedSeed(std::int64_t seed, std::int64_t round, std::int64_t factor = 1000003);

// The operating system's secure random source; throws std::runtime_error
// when it cannot deliver.
void secureRandomBytes(void* buffer, std::size_t size);
// A random UUID v4 in lower-case text form.
std::string uuidV4();
// A default draw number, 100000 to 999999.
std::int64_t randomDrawNumber();

}  // namespace arvelo
