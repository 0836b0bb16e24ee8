/*
 * Checks the text that ruleDescription builds from a scoring rule: the main phrase with number and
 * unit, the set details in brackets, and, for a rule without a limit, a note on draws that depends
 * on the tournament system. The first two tests pass the language as an argument and so leave the
 * global language alone. The last uses the overload without that argument, which follows
 * AppLocale.
 */
#include <gtest/gtest.h>

#include "i18n/localization.h"
#include "locale_fixture.h"
#include "model/records.h"

namespace arvelo {
namespace {

using test::EnglishMode;

// One rule with the exact text expected for it in each language.
struct DescriptionCase {
    ScoringRule rule;
    const char* czech;
    const char* english;
};

TEST(RuleDescription, NumbersTakeTheirFormInBothLanguages) {
    // Every set detail is filled in, so the expected text carries the full bracket: set target,
    // deciding target, margin and cap.
    ScoringRule sets{.mode = ScoringMode::firstToWins,
                     .value = 2,
                     .detailMode = ScoreDetailMode::sets,
                     .setTarget = 21,
                     .decidingSetTarget = 15,
                     .winByTwo = true,
                     .setScoreCap = 30,
                     .unitLabel = "sety"};
    // The copy shows which details drop out. A deciding target equal to the set target (21 and
    // 21), a cap of 0 and no two-point margin add nothing, which leaves just "(set do 21)".
    ScoringRule sameDeciding = sets;
    sameDeciding.decidingSetTarget = 21;
    sameDeciding.setScoreCap = 0;
    sameDeciding.winByTwo = false;
    // detailMode keeps its default here, so these cases get no set details after the main phrase.
    const auto rule = [](ScoringMode mode, std::int64_t value, const char* unit) {
        return ScoringRule{.mode = mode, .value = value, .unitLabel = unit};
    };
    // The mode decides the Czech grammar. After "Na" the noun has three forms (1 leg, 3 legy, 6
    // bodů), but after "Do" only two, so 2 gives "her" and not "hry". A fixed total counts games
    // whatever the unit: 4 with "body" gives "Celkem 4 hry".
    const DescriptionCase cases[] = {
        {rule(ScoringMode::firstToWins, 1, "legy"), "Na 1 vítězný leg", "First to 1 winning leg"},
        {rule(ScoringMode::firstToWins, 3, "legy"), "Na 3 vítězné legy", "First to 3 winning legs"},
        {rule(ScoringMode::firstToWins, 6, "body"), "Na 6 vítězných bodů", "First to 6 winning points"},
        {rule(ScoringMode::firstToWins, 1, "sady"), "Na 1 vítěznou sadu", "First to 1 winning set"},
        {rule(ScoringMode::firstToWins, 21, "góly"), "Na 21 vítězných gólů", "First to 21 winning goals"},
        {rule(ScoringMode::targetScore, 1, "body"), "Do 1 bodu", "First to 1 point"},
        {rule(ScoringMode::targetScore, 7, "body"), "Do 7 bodů", "First to 7 points"},
        {rule(ScoringMode::targetScore, 2, "hry"), "Do 2 her", "First to 2 games"},
        {rule(ScoringMode::targetScore, 1, "hry"), "Do 1 hry", "First to 1 game"},
        // A unit the program does not know keeps its own words, apart from the number.
        {rule(ScoringMode::targetScore, 5, "mapy"), "Do skóre 5 (mapy)", "First to 5 (mapy)"},
        {rule(ScoringMode::firstToWins, 2, "mapy"), "Na počet výher: 2 (mapy)", "First to 2 wins (mapy)"},
        {rule(ScoringMode::fixedTotal, 1, "body"), "Celkem 1 hra", "1 game in total"},
        {rule(ScoringMode::fixedTotal, 4, "body"), "Celkem 4 hry", "4 games in total"},
        {rule(ScoringMode::fixedTotal, 22, "body"), "Celkem 22 her", "22 games in total"},
        {sets, "Na 2 vítězné sety (set do 21, rozhodující do 15, rozdíl 2, nejvýše 30)",
         "First to 2 winning sets (set to 21, deciding set to 15, win by 2, cap 30)"},
        {sameDeciding, "Na 2 vítězné sety (set do 21)", "First to 2 winning sets (set to 21)"},
    };
    // The system stays fixed in this loop because these rules have a limit; the next test varies
    // it.
    for (const auto& c : cases) {
        EXPECT_EQ(ruleDescription(c.rule, TournamentSystem::singleElimination, AppLanguage::czech), c.czech);
        EXPECT_EQ(ruleDescription(c.rule, TournamentSystem::singleElimination, AppLanguage::english), c.english);
    }
}

// Without a limit a match may end level wherever a table counts it.
TEST(RuleDescription, UnrestrictedSaysWhetherADrawIsAllowed) {
    struct Case {
        TournamentSystem system;
        const char* czech;
        const char* english;
    };
    // Knockout systems need a winner and tables can count a draw; groups with a playoff have both,
    // hence a third wording.
    const Case cases[] = {
        {TournamentSystem::singleElimination, "Bez omezení (bez remízy)", "Unrestricted (no draw)"},
        {TournamentSystem::doubleElimination, "Bez omezení (bez remízy)", "Unrestricted (no draw)"},
        {TournamentSystem::roundRobin, "Bez omezení (remíza povolena)", "Unrestricted (draws allowed)"},
        {TournamentSystem::swiss, "Bez omezení (remíza povolena)", "Unrestricted (draws allowed)"},
        {TournamentSystem::groupsPlayoff, "Bez omezení (remíza jen ve skupinách)",
         "Unrestricted (draws in groups only)"},
    };
    for (const Case& c : cases) {
        // A default ScoringRule sets no limit, so the system alone decides the text.
        EXPECT_EQ(ruleDescription(ScoringRule{}, c.system, AppLanguage::czech), c.czech);
        EXPECT_EQ(ruleDescription(ScoringRule{}, c.system, AppLanguage::english), c.english);
    }
}

TEST_F(EnglishMode, RuleDescriptionFollowsTheCurrentLanguage) {
    const ScoringRule rule{.mode = ScoringMode::firstToWins, .value = 3, .unitLabel = "legy"};
    EXPECT_EQ(ruleDescription(rule, TournamentSystem::swiss), "First to 3 winning legs");
    // Only the global language changes between the two calls, so the description must be built
    // anew each time and not kept with the rule.
    AppLocale::setLanguage(AppLanguage::czech);
    EXPECT_EQ(ruleDescription(rule, TournamentSystem::swiss), "Na 3 vítězné legy");
}

}  // namespace
}  // namespace arvelo
