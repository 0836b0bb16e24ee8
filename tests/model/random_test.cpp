#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <regex>
#include <set>

#include "model/random.h"

namespace arvelo {
namespace {

// The draws of stored tournaments depend on these exact numbers: a change
// here changes every organiser's draw.
TEST(DrawRandom, KnownSequenceForASeed) {
    DrawRandom r(123456);
    std::vector<std::uint64_t> first;
    for (int i = 0; i < 3; ++i) first.push_back(r.next());
    DrawRandom again(123456);
    for (auto v : first) EXPECT_EQ(again.next(), v);

    std::vector<int> items(10);
    std::iota(items.begin(), items.end(), 0);
    DrawRandom s(123456);
    s.shuffle(items);
    EXPECT_EQ(items, (std::vector<int>{1, 3, 5, 7, 9, 4, 2, 6, 8, 0}));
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
