// What the cards of a bracket say: names, scores, winners and the placement a
// participant reached, shown in the card of their last played match.

#include <gtest/gtest.h>

#include <algorithm>

#include "drawing/card_content.h"
#include "engine/tournament_engine.h"
#include "table_fixtures.h"

namespace arvelo::test {
namespace {

using bracket::CardContent;

const TournamentMatch& matchAt(const Tournament& t, std::int64_t round, std::int64_t position) {
    return *std::find_if(t.matches.begin(), t.matches.end(),
                         [&](const auto& m) { return m.round == round && m.position == position; });
}

// Calls, starts and decides the next playable match 2:0 on the first station.
TournamentMatch playNext(Tournament& t) {
    const TournamentMatch called =
        TournamentEngine::assignNext(t, t.stations[0], TournamentEngine::playableMatches(t).front());
    TournamentEngine::confirmMatchStarted(t, called);
    TournamentEngine::enterResult(t, called, 2, 0);
    return called;
}

TEST(CardContent, CardsCarryNamesScoresWinnersAndFinalPlacements) {
    auto t = TournamentEngine::create(settingsFor(TournamentSystem::singleElimination, 4));
    for (int guard = 0; guard < 20 && !t.completed; ++guard) {
        ASSERT_FALSE(TournamentEngine::playableMatches(t).empty());
        playNext(t);
    }
    ASSERT_TRUE(t.completed);
    const CardContent content(t);
    const auto standings = TournamentEngine::standings(t);
    const auto& final = matchAt(t, 2, 0);
    const auto finalCard = content.card(final);
    EXPECT_EQ(finalCard.matchId, final.id);
    EXPECT_EQ(finalCard.rows[0].name, t.participant(final.participantAId)->name);
    EXPECT_EQ(finalCard.rows[0].score, 2);
    EXPECT_TRUE(finalCard.rows[0].winner);
    EXPECT_FALSE(finalCard.rows[1].winner);
    EXPECT_EQ(finalCard.rows[0].placement, "VÍTĚZ");
    EXPECT_NE(finalCard.rows[1].placement, "VÍTĚZ");
    EXPECT_FALSE(finalCard.rows[1].placement.empty());

    // A semi-final loser's label stands in the semi-final; the winner's box there has none.
    const auto& semi = matchAt(t, 1, 0);
    const auto semiCard = content.card(semi);
    const auto loser = std::find_if(standings.begin(), standings.end(),
                                    [&](const auto& e) { return e.participantId == semi.participantBId; });
    ASSERT_NE(loser, standings.end());
    EXPECT_EQ(semiCard.rows[1].placement, loser->label());
    EXPECT_TRUE(semiCard.rows[0].placement.empty());
}

TEST(CardContent, AKnockedOutParticipantsCardShowsTheRangeOfTheirWholeRound) {
    auto t = TournamentEngine::create(settingsFor(TournamentSystem::singleElimination, 8));
    const TournamentMatch called = playNext(t);
    const auto card = CardContent(t).card(*t.match(called.id));
    EXPECT_EQ(card.rows[1].placement, "5.–8.") << "three quarter-finals are still to come";
    EXPECT_TRUE(card.rows[0].placement.empty());
}

}  // namespace
}  // namespace arvelo::test
