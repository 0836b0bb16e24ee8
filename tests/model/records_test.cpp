/*
 * Checks the small helpers of the domain model: enum names that are written and read back, lookups
 * in a tournament by optional id, and the label of a standing. Each test builds its own values, so
 * they share no state and run in any order.
 */
#include <gtest/gtest.h>

#include "model/domain.h"

namespace arvelo {
namespace {

TEST(Enums, EveryNameReadsBackAndUnknownNamesAreRefused) {
    for (auto v : {MatchStatus::waiting, MatchStatus::ready, MatchStatus::playing, MatchStatus::completed})
        EXPECT_EQ(parseEnum<MatchStatus>(name(v)), v);
    for (auto v : {StationStatus::free, StationStatus::occupied, StationStatus::outOfService})
        EXPECT_EQ(parseEnum<StationStatus>(name(v)), v);
    EXPECT_EQ(name(TournamentSystem::groupsPlayoff), "groupsPlayoff");
    EXPECT_EQ(name(GrandFinalMode::singleMatchCustom), "singleMatchCustom");
    EXPECT_EQ(name(BracketSide::grandFinal), "grandFinal");
    EXPECT_EQ(name(AppLanguage::english), "english");
    // The match is exact: neither case nor a trailing blank is forgiven, and a number is not taken
    // as an enum's index.
    for (const char* bad : {"", "Ready", "ready ", "outofservice", "5"})
        EXPECT_FALSE(parseEnum<MatchStatus>(bad).has_value()) << bad;
    EXPECT_FALSE(parseEnum<StrengthClass>("A").has_value());
}

TEST(Tournament, RoundsAndLookups) {
    Tournament t;
    EXPECT_EQ(t.rounds(), 0);
    // The id "p1" is there twice on purpose, to fix which participant a lookup returns.
    t.participants = {{.id = "p1", .name = "Adam"}, {.id = "p2", .name = "Bára"}, {.id = "p1", .name = "Dup"}};
    t.matches.push_back({.id = "W1M1", .round = 1});
    t.matches.push_back({.id = "L3M1", .round = 3, .bracketSide = BracketSide::losers});
    t.matches.push_back({.id = "GF1", .round = 1, .bracketSide = BracketSide::grandFinal});
    // The highest round number over all brackets, here 3 from the losers' match, not the number of
    // matches or a sum.
    EXPECT_EQ(t.rounds(), 3);
    EXPECT_EQ(t.participant(std::string("p1"))->name, "Adam") << "the first one in list order wins";
    EXPECT_EQ(t.participant(std::nullopt), nullptr);
    EXPECT_EQ(t.participant(std::string("zz")), nullptr);
    EXPECT_EQ(t.match(std::string("L3M1"))->round, 3);
    EXPECT_EQ(t.match(std::nullopt), nullptr);
}

TEST(StandingEntry, Label) {
    EXPECT_EQ((StandingEntry{std::nullopt, 1, 1}).label(), "1.");
    // Places 3 to 4 are joined by an en dash, U+2013, not a hyphen; equal places give a single
    // number.
    EXPECT_EQ((StandingEntry{std::nullopt, 3, 4}).label(),
              "3.\u2013"
              "4.");
    EXPECT_EQ((StandingEntry{std::nullopt, 5, 8}).label(), "5.–8.");
}

}  // namespace
}  // namespace arvelo
