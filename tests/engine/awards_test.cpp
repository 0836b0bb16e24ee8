// Best-woman candidates and the text that names the best woman.

#include <algorithm>

#include "engine/internal.h"
#include "engine_fixture.h"
#include "i18n/localization.h"

namespace arvelo::test {
namespace {

using namespace TournamentEngine;

class BestWoman : public EngineTest {
protected:
    void TearDown() override {
        AppLocale::setLanguage(AppLanguage::czech);
        EngineTest::TearDown();
    }
};

// Four individuals: Eva and Jana are women; the award is on.
CreateSettings fourWithTwoWomen(TournamentSystem system) {
    CreateSettings s = settingsFor(system, 4);
    const char* names[] = {"Eva", "Jana", "Petr", "Karel"};
    for (int i = 0; i < 4; ++i) {
        s.participants[i].name = names[i];
        s.participants[i].gender = i < 2 ? Gender::female : Gender::male;
    }
    return s;
}

// Plays the bracket out; the participant earlier in `strength` wins.
void playOut(Tournament& t, const std::vector<std::string>& strength) {
    auto rank = [&](const OptString& id) {
        return std::find(strength.begin(), strength.end(), *id) - strength.begin();
    };
    for (int guard = 0; guard < 100 && !t.completed; ++guard) {
        const auto next = std::find_if(t.matches.begin(), t.matches.end(),
                                       [](const TournamentMatch& m) { return m.status == MatchStatus::ready; });
        ASSERT_NE(next, t.matches.end());
        win(t, next->id, rank(next->participantAId) < rank(next->participantBId) ? 0 : 1);
    }
}

std::vector<std::string> ids(const std::vector<Participant>& people) {
    std::vector<std::string> out;
    for (const auto& p : people) out.push_back(p.id);
    return out;
}

TEST_F(BestWoman, BracketTiesAreLeftToTheOrganiserUntilChosen) {
    Tournament t = create(fourWithTwoWomen(TournamentSystem::singleElimination));
    t.bestWomanAward = true;
    EXPECT_TRUE(bestWomanCandidates(t).empty());  // not completed yet
    EXPECT_EQ(bestWomanText(t), std::nullopt);
    playOut(t, {"p03", "p04", "p01", "p02"});  // the men win every match
    ASSERT_TRUE(t.completed);
    // Both women lose their semi-final: shared 3.–4., listed in standings order.
    std::vector<std::string> tied = ids(bestWomanCandidates(t));
    std::sort(tied.begin(), tied.end());
    EXPECT_EQ(tied, (std::vector<std::string>{"p01", "p02"}));
    EXPECT_EQ(bestWomanText(t), "Shoda – rozhodne pořadatel");
    EXPECT_EQ(bestWomanText(t, TieTextForm::inSentence), "shoda – rozhodne pořadatel");
    AppLocale::setLanguage(AppLanguage::english);
    EXPECT_EQ(bestWomanText(t), "Tie - organiser decides");
    EXPECT_EQ(bestWomanText(t, TieTextForm::inSentence), "tie - organiser decides");
    t.bestWomanParticipantId = "p02";
    EXPECT_EQ(bestWomanText(t), "Jana");

    t.bestWomanAward = false;
    EXPECT_TRUE(bestWomanCandidates(t).empty());
    EXPECT_EQ(bestWomanText(t), std::nullopt);
}

TEST_F(BestWoman, TheBestPlacedWomanAloneIsTheCandidate) {
    Tournament t = create(fourWithTwoWomen(TournamentSystem::singleElimination));
    t.bestWomanAward = true;
    playOut(t, {"p02", "p03", "p04", "p01"});  // Jana wins; Eva is placed 3.–4. at best
    ASSERT_TRUE(t.completed);
    EXPECT_EQ(ids(bestWomanCandidates(t)), std::vector<std::string>{"p02"});
    EXPECT_EQ(bestWomanText(t), "Jana");

    for (Participant& p : t.participants) p.gender = Gender::male;
    EXPECT_TRUE(bestWomanCandidates(t).empty());
}

TEST_F(BestWoman, TablesSeparateWomenByEverythingButTheName) {
    Tournament t = create(fourWithTwoWomen(TournamentSystem::roundRobin));
    t.bestWomanAward = true;
    // Pin the results by who plays: Karel wins everything; Eva and Jana beat
    // Petr, and their own match is drawn.
    auto score = [](const std::string& id) { return id == "p04" ? 3 : id == "p03" ? 0 : 1; };
    for (const TournamentMatch& m : std::vector<TournamentMatch>(t.matches))
        enterResult(t, m, score(*m.participantAId), score(*m.participantBId));
    ASSERT_TRUE(t.completed);
    // Eva and Jana: 4 points each, identical score: both are candidates.
    EXPECT_EQ(ids(bestWomanCandidates(t)), (std::vector<std::string>{"p01", "p02"}));

    // A better difference for Eva alone separates them.
    for (TournamentMatch& m : t.matches)
        if (m.has("p01") && m.has("p03")) (m.participantAId == "p01" ? m.scoreA : m.scoreB) = 2;
    EXPECT_EQ(ids(bestWomanCandidates(t)), std::vector<std::string>{"p01"});
}

}  // namespace
}  // namespace arvelo::test
