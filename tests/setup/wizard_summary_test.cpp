// The summary card of the starting list: each system described in both
// languages, with the match count of the tournament the engine then plays.

#include <gtest/gtest.h>

#include "engine/tournament_engine.h"
#include "i18n/localization.h"
#include "i18n/plural.h"
#include "setup/tournament_builder.h"
#include "setup/wizard_summary.h"

namespace arvelo::test {
namespace {

// Checks the text summaryText gives for a wizard state in two ways. One test compares the whole
// Czech and English texts with fixed strings. The other builds a tournament from the same state,
// lets playToTheEnd play it through the engine and looks for the number of results entered in the
// text. The language is state shared by the whole program: summaryIn returns it to Czech, and the
// counting test, which calls summaryText directly, needs Czech to be current.
WizardState withGuests(TournamentSystem system, int count) {
    WizardState w;
    w.settings.name = "Jarní turnaj";
    w.setSystem(system);
    // The names are numbered from 1, so no two guests of a state are called the same; a guest for
    // which addGuest reports anything fails the test at once.
    for (int i = 1; i <= count; ++i) EXPECT_FALSE(w.addGuest("Host " + std::to_string(i)));
    return w;
}

// Goes back to Czech rather than to whatever was set before, since the tests that call summaryText
// without this helper expect Czech words.
std::string summaryIn(AppLanguage language, const WizardState& state) {
    AppLocale::setLanguage(language);
    std::string text = summaryText(state);
    AppLocale::setLanguage(AppLanguage::czech);
    return text;
}

TEST(WizardSummary, DescribesEverySystemInBothLanguages) {
    struct Case {
        TournamentSystem system;
        int participants;
        // Runs after withGuests has chosen the system, so it has the last word on the settings. A
        // plain function pointer is enough because the lambdas capture nothing.
        void (*adjust)(WizardSettings&);
        const char* czech;
        const char* english;
    };
    // Lets the loop call adjust for each row without asking for null.
    const auto none = [](WizardSettings&) {};
    // The counts can be worked out by hand. Five in single elimination need 8 slots, so 8 - 5 = 3
    // byes, and 4 matches, as each match puts one out. Five in double elimination play 2 * 5 - 2 =
    // 8, or 9 with a second final. Nine in two groups split into 5 and 4: 10 + 6 = 16 group
    // matches, then 4 - 1 = 3. The numbers also vary so that the Czech forms for one, for two to
    // four and for more all appear.
    const Case cases[] = {
        {TournamentSystem::singleElimination, 1, none, "Přidejte alespoň 2 účastníky.", "Add at least 2 participants."},
        {TournamentSystem::singleElimination, 2, none, "Jednoduchý pavouk: 2 místa, 0 volných losů, 1 zápas.",
         "Single-elimination bracket: 2 slots, 0 byes, 1 match."},
        {TournamentSystem::singleElimination, 5, none, "Jednoduchý pavouk: 8 míst, 3 volné losy, 4 zápasy.",
         "Single-elimination bracket: 8 slots, 3 byes, 4 matches."},
        {TournamentSystem::singleElimination, 7, none, "Jednoduchý pavouk: 8 míst, 1 volný los, 6 zápasů.",
         "Single-elimination bracket: 8 slots, 1 bye, 6 matches."},
        {TournamentSystem::singleElimination, 5, [](WizardSettings& s) { s.randomDrawEachRound = true; },
         "UK Open: 5 účastníků, 4 zápasy. Po každém kole proběhne nový náhodný los.",
         "UK Open: 5 participants, 4 matches. A new random draw follows every round."},
        {TournamentSystem::doubleElimination, 5, none,
         "Dvě porážky – pavouk A + B: 8 míst, 3 volné losy, 8 zápasů včetně finále; 9, pokud první finále vyhraje "
         "vítěz B.",
         "Double elimination, brackets A + B: 8 slots, 3 byes, 8 matches including the final; 9 if the winner of "
         "bracket B wins the first final."},
        {TournamentSystem::doubleElimination, 4,
         [](WizardSettings& s) { s.grandFinalMode = GrandFinalMode::singleMatchCustom; },
         "Dvě porážky – pavouk A + B: 4 místa, 0 volných losů, 6 zápasů včetně jediného finále.",
         "Double elimination, brackets A + B: 4 slots, 0 byes, 6 matches including the single final."},
        {TournamentSystem::roundRobin, 5, none, "Každý s každým: 10 zápasů, 5 kol.",
         "Round robin: 10 matches, 5 rounds."},
        {TournamentSystem::roundRobin, 4, none, "Každý s každým: 6 zápasů, 3 kola.",
         "Round robin: 6 matches, 3 rounds."},
        {TournamentSystem::swiss, 7, [](WizardSettings& s) { s.swissRounds = 1; },
         "Švýcarský systém: 1 kolo, 3 zápasy, soupeři se párují podle průběžného pořadí.",
         "Swiss system: 1 round, 3 matches, opponents are paired by the current standings."},
        {TournamentSystem::groupsPlayoff, 9, [](WizardSettings& s) { s.groupCount = 2; },
         "Skupiny + play-off: 2 skupiny, z každé skupiny postupují 2 (4 účastníci do play-off), 16 zápasů ve "
         "skupinách a 3 v play-off.",
         "Groups + playoffs: 2 groups, 2 advance from each group (4 participants in the playoffs), 16 group matches "
         "and 3 in the playoffs."},
        {TournamentSystem::groupsPlayoff, 8,
         [](WizardSettings& s) {
             // Eight in four groups make pairs, so each group has a single match; one advancing
             // from each needs the singular verb in both languages.
             s.groupCount = 4;
             s.advancePerGroup = 1;
         },
         "Skupiny + play-off: 4 skupiny, z každé skupiny postupuje 1 (4 účastníci do play-off), 4 zápasy ve "
         "skupinách a 3 v play-off.",
         "Groups + playoffs: 4 groups, 1 advances from each group (4 participants in the playoffs), 4 group matches "
         "and 3 in the playoffs."},
        // What the engine would refuse at creation is said before.
        {TournamentSystem::groupsPlayoff, 3, none, "Zvolte 2 až 8 skupin, v každé musí být alespoň 2 účastníci.",
         "Choose 2 to 8 groups with at least 2 participants in each."},
    };
    for (const Case& c : cases) {
        WizardState state = withGuests(c.system, c.participants);
        c.adjust(state.settings);
        SCOPED_TRACE(std::string(name(c.system)) + " of " + std::to_string(c.participants));
        EXPECT_EQ(summaryIn(AppLanguage::czech, state), c.czech);
        EXPECT_EQ(summaryIn(AppLanguage::english, state), c.english);
    }
}

// Plays the tournament to its end, slot A winning every match but those
// `bWins` names; returns the number of results entered.
std::int64_t playToTheEnd(Tournament& t, bool (*bWins)(const TournamentMatch&)) {
    // Every result can open further matches, so the playable ones are asked for again in each
    // turn. With nothing playable the loop stops, and the check of completed at the end reports
    // the stuck tournament instead of hanging.
    std::int64_t played = 0;
    while (!t.completed) {
        const auto playable = TournamentEngine::playableMatches(t);
        if (playable.empty()) break;
        // Held by value, so it stays valid while the calls below change the tournament. One
        // station is enough, because each match gets its result before the next is assigned.
        const TournamentMatch m = TournamentEngine::assignNext(t, t.stations[0], playable.front());
        TournamentEngine::confirmMatchStarted(t, m);
        const ScoringRule& rule = TournamentEngine::effectiveScoringRule(t, m);
        // An unrestricted rule sets no score to reach, so 1:0 decides the match; otherwise the
        // winner gets exactly the rule's value and the loser 0.
        const std::int64_t win = rule.mode == ScoringMode::unrestricted ? 1 : rule.value;
        if (bWins(m))
            TournamentEngine::enterResult(t, m, 0, win, {});
        else
            TournamentEngine::enterResult(t, m, win, 0, {});
        ++played;
    }
    EXPECT_TRUE(t.completed);
    return played;
}

bool never(const TournamentMatch&) { return false; }
// Makes slot B win the first grand final, the one result that calls for a second final where the
// mode allows it.
bool firstGrandFinal(const TournamentMatch& m) { return m.id == "GF1"; }

// Uses the same plural rule as the program, so the word agrees with the number: "1 zápas", "4
// zápasy", "6 zápasů".
std::string matches(std::int64_t count) {
    return plural(AppLanguage::czech, count, "{n} zápas", "{n} zápasy", "{n} zápasů");
}

bool says(const std::string& summary, const std::string& part) { return summary.find(part) != std::string::npos; }

TEST(WizardSummary, CountsTheMatchesThatAreThenPlayed) {
    // The range covers full brackets (2, 4, 8, 16) and the sizes just beside them, where byes come
    // in; 17 is one past a full bracket.
    for (int count = 2; count <= 17; ++count) {
        SCOPED_TRACE(std::to_string(count) + " participants");
        for (TournamentSystem system : {TournamentSystem::singleElimination, TournamentSystem::roundRobin,
                                        TournamentSystem::swiss, TournamentSystem::doubleElimination}) {
            if (system == TournamentSystem::roundRobin && count > 15) continue;
            if (system == TournamentSystem::doubleElimination && count < 3) continue;
            SCOPED_TRACE(name(system));
            WizardState state = withGuests(system, count);
            state.settings.swissRounds = 3;
            // Taken from the state alone, before any tournament exists, so the promise cannot lean
            // on what the engine does later.
            const std::string summary = summaryText(state);
            Tournament t = buildTournament(state, {});
            EXPECT_TRUE(says(summary, matches(playToTheEnd(t, never)))) << summary;
            if (system == TournamentSystem::doubleElimination) {
                // The first tournament is already played out, so a fresh one is needed. With 5
                // participants it takes 9 results instead of 8, and the text must contain "; 9,
                // pokud".
                Tournament reset = buildTournament(state, {});
                const std::int64_t played = playToTheEnd(reset, firstGrandFinal);
                EXPECT_TRUE(says(summary, "; " + std::to_string(played) + ", pokud")) << summary;
                // A single final is never repeated, whoever wins it.
                state.settings.grandFinalMode = GrandFinalMode::singleMatchCustom;
                // Built after the mode has changed, with a new summary for the same reason. Slot B
                // wins the final here too, yet the count stays at the lower number.
                Tournament single = buildTournament(state, {});
                const std::string singleSummary = summaryText(state);
                EXPECT_TRUE(says(singleSummary, matches(playToTheEnd(single, firstGrandFinal)) + " včetně jediného"))
                    << singleSummary;
            }
        }
        WizardState newDraw = withGuests(TournamentSystem::singleElimination, count);
        newDraw.settings.randomDrawEachRound = true;
        Tournament drawn = buildTournament(newDraw, {});
        // The comma before and the full stop after pin the number down: without them "6 zápasů"
        // would also be found inside "16 zápasů".
        EXPECT_TRUE(says(summaryText(newDraw), ", " + matches(playToTheEnd(drawn, never)) + "."));
    }
    // Starts at 4 because two groups need at least two participants each.
    for (int count = 4; count <= 20; ++count) {
        SCOPED_TRACE(std::to_string(count) + " in groups");
        WizardState state = withGuests(TournamentSystem::groupsPlayoff, count);
        state.settings.groupCount = 2;
        Tournament t = buildTournament(state, {});
        // Must be read before the first result, while just the group matches are counted; the
        // playoff's share is the difference. For 9 participants that is 16 here and 19 played, so
        // 3 in the playoffs.
        const std::int64_t groupMatches = TournamentEngine::remainingMatchCount(t);
        const std::int64_t played = playToTheEnd(t, never);
        const std::string expected = plural(AppLanguage::czech, groupMatches, "{n} zápas ve skupinách",
                                            "{n} zápasy ve skupinách", "{n} zápasů ve skupinách") +
                                     " a " + std::to_string(played - groupMatches) + " v play-off.";
        EXPECT_TRUE(says(summaryText(state), expected)) << summaryText(state) << " / " << expected;
    }
}

}  // namespace
}  // namespace arvelo::test
