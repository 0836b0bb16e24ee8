#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <regex>
#include <set>

#include "model/random.h"

namespace arvelo {
namespace {

// The draws of stored tournaments depend on these exact numbers: a change
// here changes every organiser's draw. The generator is xoshiro256** seeded by
// SplitMix64, both from the public-domain reference C code of D. Blackman and
// S. Vigna (https://prng.di.unimi.it/xoshiro256starstar.c and splitmix64.c).
// The first two vectors are the outputs published with that code by the Rand
// project (rand_xoshiro, the "reference" tests of xoshiro256starstar.rs and
// splitmix64.rs); the others come from random_reference.py beside this file,
// which re-implements the published algorithms apart from the program and
// checks itself against the same published outputs first.
TEST(DrawRandom, MatchesTheReferenceOutputsOfXoshiro256StarStar) {
    auto fromState = DrawRandom::fromState({1, 2, 3, 4});
    for (const std::uint64_t expected :
         {11520ULL, 0ULL, 1509978240ULL, 1215971899390074240ULL, 1216172134540287360ULL, 607988272756665600ULL,
          16172922978634559625ULL, 8476171486693032832ULL, 10595114339597558777ULL, 2904607092377533576ULL}) {
        EXPECT_EQ(fromState.next(), expected);
    }
}

TEST(DrawRandom, IsSeededByTheFirstFourReferenceOutputsOfSplitMix64) {
    // SplitMix64 from 1477776061723855037: its first four published outputs.
    auto seeded = DrawRandom(1477776061723855037);
    auto fromState = DrawRandom::fromState(
        {1985237415132408290ULL, 2979275885539914483ULL, 13511426838097143398ULL, 8488337342461049707ULL});
    for (int i = 0; i < 8; ++i) EXPECT_EQ(seeded.next(), fromState.next()) << i;
}

TEST(DrawRandom, KnownSequencesForSeedsBoundsAndShuffles) {
    DrawRandom r(123456);
    for (const std::uint64_t expected : {2366053268901514180ULL, 2749059519329956733ULL, 13249008983097773270ULL,
                                         4899087724716508675ULL, 8343211567515125752ULL}) {
        EXPECT_EQ(r.next(), expected);
    }
    // A negative seed is taken in two's complement.
    DrawRandom negative(-5);
    for (const std::uint64_t expected : {8791545028755928964ULL, 5330699617248168240ULL, 12291851946624321899ULL}) {
        EXPECT_EQ(negative.next(), expected);
    }

    DrawRandom small(20250314);
    std::vector<std::uint64_t> draws;
    for (int i = 0; i < 12; ++i) draws.push_back(small.below(7));
    EXPECT_EQ(draws, (std::vector<std::uint64_t>{4, 2, 5, 6, 2, 2, 5, 1, 2, 1, 0, 0}));
    // Just above half the range, about every second output is rejected.
    DrawRandom large(20250314);
    draws.clear();
    for (int i = 0; i < 6; ++i) draws.push_back(large.below((1ULL << 63) + 1));
    EXPECT_EQ(draws,
              (std::vector<std::uint64_t>{5584609338620179682ULL, 5607581307284584212ULL, 2760183335412615525ULL,
                                          4397579065690968639ULL, 2143985806195355773ULL, 3077291379088307253ULL}));

    std::vector<int> items(10);
    std::iota(items.begin(), items.end(), 0);
    DrawRandom(123456).shuffle(items);
    EXPECT_EQ(items, (std::vector<int>{1, 3, 5, 7, 9, 4, 2, 6, 8, 0}));
    items.resize(20);
    std::iota(items.begin(), items.end(), 0);
    DrawRandom(424242).shuffle(items);
    EXPECT_EQ(items, (std::vector<int>{4, 3, 5, 8, 15, 10, 6, 14, 13, 2, 0, 1, 7, 17, 11, 19, 18, 16, 9, 12}));
}

TEST(DrawRandom, BoundedDrawStaysInRangeAndReachesEveryValue) {
    DrawRandom r(-5);
    std::vector<int> seen(7, 0);
    for (int i = 0; i < 7000; ++i) {
        const auto v = r.below(7);
        ASSERT_LT(v, 7u);
        ++seen[v];
    }
    for (int count : seen) EXPECT_GT(count, 800);
    EXPECT_EQ(r.below(1), 0u);
    EXPECT_THROW(r.below(0), std::invalid_argument);
}

TEST(DrawRandom, ShuffleIsAPermutationAndDependsOnTheSeed) {
    std::vector<int> base(64);
    std::iota(base.begin(), base.end(), 0);
    auto a = base, b = base;
    DrawRandom(1).shuffle(a);
    DrawRandom(2).shuffle(b);
    EXPECT_NE(a, b);
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, base);
    std::vector<int> empty;
    DrawRandom(1).shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(DerivedSeed, WrapsInsteadOfOverflowing) {
    EXPECT_EQ(derivedSeed(100, 2), 100 + 2 * 1000003);
    EXPECT_EQ(derivedSeed(INT64_MAX, 1), INT64_MIN + 1000002);
}

TEST(SecureRandom, UuidV4FormAndDrawNumberRange) {
    const std::regex uuid("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> ids;
    for (int i = 0; i < 100; ++i) {
        const auto id = uuidV4();
        EXPECT_TRUE(std::regex_match(id, uuid)) << id;
        ids.insert(id);
        const auto n = randomDrawNumber();
        EXPECT_GE(n, 100000);
        EXPECT_LE(n, 999999);
    }
    EXPECT_EQ(ids.size(), 100u);
}

}  // namespace
}  // namespace arvelo
