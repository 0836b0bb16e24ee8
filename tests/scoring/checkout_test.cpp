/*
 * Checks checkoutRoute over the remainders 2 to 170 with one to three darts left. One test looks
 * at the form of the routes that are returned, the next at which remainders have a route at all,
 * and the last at the exact darts of some familiar finishes. The first two belong together, since
 * the first skips empty routes and would pass if none were offered.
 */
#include "scoring/checkout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scoring/x01_rules.h"

namespace arvelo::x01 {
namespace {

std::string routeText(const std::vector<Dart>& route) {
    std::string text;
    for (const Dart& d : route) text += (text.empty() ? "" : " ") + dartText(d);
    return text;
}

TEST(CheckoutRoutes, EveryRouteAddsUpEndsOnADoubleAndFitsTheDartsLeft) {
    for (int left = 2; left <= 170; ++left) {
        for (int dartsLeft = 1; dartsLeft <= 3; ++dartsLeft) {
            const auto& route = checkoutRoute(left, dartsLeft);
            // No route is a valid answer here; WhereRoutesExist decides whether it is the right
            // one.
            if (route.empty()) continue;
            int sum = 0;
            for (const Dart& d : route) {
                EXPECT_TRUE(d.valid()) << left;
                EXPECT_NE(d.multiplier, 0) << left << ": a route wastes no dart";
                sum += d.score();
            }
            EXPECT_EQ(sum, left) << routeText(route);
            EXPECT_TRUE(route.back().isDouble()) << routeText(route);
            EXPECT_LE(static_cast<int>(route.size()), dartsLeft) << routeText(route);
            // Fewest darts: no shorter route is offered for fewer darts left.
            if (route.size() > 1) {
                // 60 goes out with S20 D20, so asking with one dart must give nothing. Routes of
                // one dart are left out, as they would ask for zero darts.
                EXPECT_TRUE(checkoutRoute(left, static_cast<int>(route.size()) - 1).empty()) << left;
            }
        }
    }
}

TEST(CheckoutRoutes, WhereRoutesExist) {
    for (int left = 2; left <= 170; ++left) {
        // A single dart finishes on D1 to D20, the even numbers up to 40, or on D25 for 50.
        const bool one = left == 50 || (left <= 40 && left % 2 == 0);
        EXPECT_EQ(!checkoutRoute(left, 1).empty(), one) << left;
        // Two darts reach at most T20 D25, which is 110. The listed gaps lie below that: 101 is
        // T17 D25, but no treble or other first dart leaves a double from 102.
        const std::vector<int> noTwoDarts = {99, 102, 103, 105, 106, 108, 109};
        const bool two = left <= 110 && std::find(noTwoDarts.begin(), noTwoDarts.end(), left) == noTwoDarts.end();
        EXPECT_EQ(!checkoutRoute(left, 2).empty(), two) << left;
    }
    for (int bogey : {169, 168, 166, 165, 163, 162, 159})
        EXPECT_TRUE(checkoutRoute(bogey, 3).empty()) << bogey << ": " << routeText(checkoutRoute(bogey, 3));
    for (int left : {0, 1, 171, 180}) EXPECT_TRUE(checkoutRoute(left, 3).empty()) << left;
}

TEST(CheckoutRoutes, TheWellKnownOnesComeOutAsPlayersKnowThem) {
    const std::vector<std::pair<int, std::string>> known = {
        {170, "T20 T20 D25"}, {167, "T20 T19 D25"}, {100, "T20 D20"}, {40, "D20"},
        {32, "D16"},          {50, "D25"},          {36, "D18"},      {60, "S20 D20"},
    };
    for (const auto& [left, route] : known) EXPECT_EQ(routeText(checkoutRoute(left, 3)), route) << left;
    // Fewer darts left than the route needs: none.
    EXPECT_TRUE(checkoutRoute(60, 1).empty());
    EXPECT_TRUE(checkoutRoute(170, 2).empty());
}

}  // namespace
}  // namespace arvelo::x01
