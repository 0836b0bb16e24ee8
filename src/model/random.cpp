/*
 * Supplies two separate kinds of randomness: a repeatable generator for draws and the operating
 * system's secure source for identifiers and default draw numbers. DrawRandom expands one seed
 * into four state words, and next() advances them. below() builds on next() and shuffle() on
 * below(), so one extra or missing call changes every later draw from that seed. uuidV4() and
 * randomDrawNumber() both take their bytes from secureRandomBytes().
 */
#include "model/random.h"

#include <cstdio>
#include <stdexcept>

#ifdef _WIN32
// windows.h first: bcrypt.h needs its types.
#include <windows.h>

#include <bcrypt.h>
#else
#include <sys/random.h>
#include <cerrno>
#endif

namespace arvelo {
namespace {

std::uint64_t splitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// k must stay between 1 and 63, because a shift by 64 is undefined; the callers use 7 and 45.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

DrawRandom::DrawRandom(std::int64_t seed) {
    auto x = static_cast<std::uint64_t>(seed);
    // x is passed by reference and moves on with each call, so the four words differ even for seed
    // 0.
    for (auto& s : s_) s = splitMix64(x);
}

DrawRandom DrawRandom::fromState(const std::array<std::uint64_t, 4>& state) {
    DrawRandom random(0);
    for (std::size_t i = 0; i < state.size(); ++i) random.s_[i] = state[i];
    return random;
}

std::uint64_t DrawRandom::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

std::uint64_t DrawRandom::below(std::uint64_t bound) {
    if (bound == 0) throw std::invalid_argument("empty range");
    // Rejecting the low remainder makes every value equally likely.
    const std::uint64_t threshold = (0 - bound) % bound;
    // For bound 6 the threshold is 4: dropping 0 to 3 leaves a count of values divisible by 6.
    for (;;) {
        const std::uint64_t r = next();
        if (r >= threshold) return r % bound;
    }
}

std::int64_t derivedSeed(std::int64_t seed, std::int64_t round, std::int64_t factor) {
    // Unsigned because signed overflow is undefined; seed 5, round 2 and factor 1000003 give
    // 2000011.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(seed) +
                                     static_cast<std::uint64_t>(round) * static_cast<std::uint64_t>(factor));
}

void secureRandomBytes(void* buffer, std::size_t size) {
#ifdef _WIN32
    if (BCryptGenRandom(nullptr, static_cast<PUCHAR>(buffer), static_cast<ULONG>(size),
                        BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0)
        throw std::runtime_error("secure random source failed");
#else
    auto* p = static_cast<unsigned char*>(buffer);
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
    // continues until the buffer is full.
    while (size > 0) {
        const ssize_t n = getrandom(p, size, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("secure random source failed");
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
#endif
}

std::string uuidV4() {
    unsigned char b[16];
    secureRandomBytes(b, sizeof b);
    // Version 4 goes in the high half of byte 6 (0xAB becomes 0x4B), the variant bits 10 in the
    // top of byte 8.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

std::int64_t randomDrawNumber() {
    std::uint64_t r = 0;
    // Rejection keeps the 900000 values equally likely.
    constexpr std::uint64_t kSpan = 900000;
    // The largest multiple of kSpan that fits; values from there up are drawn again.
    constexpr std::uint64_t kLimit = UINT64_MAX - UINT64_MAX % kSpan;
    do secureRandomBytes(&r, sizeof r);
    while (r >= kLimit);
    return 100000 + static_cast<std::int64_t>(r % kSpan);
}

}  // namespace arvelo
