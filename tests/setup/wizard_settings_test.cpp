// The wizard's rules without widgets: sport presets, coupled changes and the
// recommended number of Swiss rounds.

#include <gtest/gtest.h>

#include "setup/wizard_state.h"

namespace arvelo::test {
namespace {

// Checks the rules that tie one wizard setting to another. The preset test runs each sport over
// deliberately unusual settings and compares the result with a row of this table, which also
// reveals fields that should have stayed as they were. The coupled-change test works from a list
// of prepare, apply and check steps, each entry on its own new state. The remaining tests follow
// one state through several choices, so the order of calls inside them matters: each expectation
// depends on what the earlier choices left behind.
struct PresetCase {
    std::string sport;
    ScoringMode mode;
    std::int64_t value;
    ScoreDetailMode detail;
    std::int64_t setTarget;
    std::int64_t decidingSetTarget;
    bool winByTwo;
    std::int64_t setScoreCap;
    std::string unit;
};

// Starts from a state where every value the presets reset differs from what
// they set, so a preset that forgets one is caught.
WizardSettings dirtySettings() {
    WizardSettings s;
    s.sport = "Jiný";
    s.scoringMode = ScoringMode::fixedTotal;
    // Reappears in the expected rows for Fotbal, E-sport and Jiný, whose presets leave the number
    // alone.
    s.scoringValue = 13;
    s.scoreDetailMode = ScoreDetailMode::sets;
    s.setTarget = 29;
    s.decidingSetTarget = 28;
    s.setScoreCap = 27;
    s.winByTwo = true;
    s.scoreUnitLabel = "míče";
    // Set to true so that every sport except Volejbal has to switch it off.
    s.volleyballTablePoints = true;
    // The three table points differ from each other and from football's 3, 1 and 0, so a swapped
    // or partly written set shows up.
    s.winPoints = 7;
    s.drawPoints = 6;
    s.lossPoints = 5;
    s.croquetDiscipline = "Zahradní kroket";
    // This and the next two lines are values that no preset may change; they are compared again at
    // the end of the preset test.
    s.stations = 4;
    s.hasEntryFee = true;
    s.type = ParticipantType::team;
    return s;
}

TEST(WizardSettingsTest, EverySportPresetSetsItsRowAndNothingElse) {
    // Columns follow the order of PresetCase. The Tenis row, for example, reads: first to 2 wins,
    // scored in sets, set target 6, deciding set 6, win by two, cap 7, counted in "sady".
    const PresetCase cases[] = {
        {"Šipky", ScoringMode::firstToWins, 2, ScoreDetailMode::none, 0, 0, false, 0, "legy"},
        {"Nohejbal", ScoringMode::firstToWins, 2, ScoreDetailMode::sets, 10, 10, false, 10, "sety"},
        {"Tenis", ScoringMode::firstToWins, 2, ScoreDetailMode::sets, 6, 6, true, 7, "sady"},
        {"Stolní tenis", ScoringMode::firstToWins, 3, ScoreDetailMode::sets, 11, 11, true, 0, "sety"},
        {"Badminton", ScoringMode::firstToWins, 2, ScoreDetailMode::sets, 21, 21, true, 30, "sety"},
        {"Volejbal", ScoringMode::firstToWins, 3, ScoreDetailMode::sets, 25, 15, true, 0, "sety"},
        {"Kroket", ScoringMode::targetScore, 7, ScoreDetailMode::none, 0, 0, false, 0, "body"},
        // A blank scoring value keeps the number chosen before.
        {"Fotbal", ScoringMode::unrestricted, 13, ScoreDetailMode::none, 0, 0, false, 0, "góly"},
        {"E-sport", ScoringMode::unrestricted, 13, ScoreDetailMode::none, 0, 0, false, 0, "body"},
        {"Jiný", ScoringMode::unrestricted, 13, ScoreDetailMode::none, 0, 0, false, 0, "body"},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.sport);
        // Each sport starts from the same unusual values, so nothing set by the previous row can
        // hide an omission.
        WizardSettings s = dirtySettings();
        chooseSport(s, c.sport);
        EXPECT_EQ(s.sport, c.sport);
        EXPECT_EQ(s.scoringMode, c.mode);
        EXPECT_EQ(s.scoringValue, c.value);
        EXPECT_EQ(s.scoreDetailMode, c.detail);
        EXPECT_EQ(s.setTarget, c.setTarget);
        EXPECT_EQ(s.decidingSetTarget, c.decidingSetTarget);
        EXPECT_EQ(s.winByTwo, c.winByTwo);
        EXPECT_EQ(s.setScoreCap, c.setScoreCap);
        EXPECT_EQ(s.scoreUnitLabel, c.unit);
        EXPECT_EQ(s.volleyballTablePoints, c.sport == "Volejbal");
        // Kroket selects its golf variant; other sports leave the discipline alone, even though it
        // has no meaning for them.
        EXPECT_EQ(s.croquetDiscipline, c.sport == "Kroket" ? "Golf kroket" : "Zahradní kroket");
        // Football is the only preset that writes table points. For the rest, 7, 6 and 5 must come
        // through unchanged.
        if (c.sport == "Fotbal") {
            EXPECT_EQ(std::tie(s.winPoints, s.drawPoints, s.lossPoints), std::make_tuple(3, 1, 0));
        } else {
            EXPECT_EQ(std::tie(s.winPoints, s.drawPoints, s.lossPoints), std::make_tuple(7, 6, 5));
        }
        // What a preset never touches.
        EXPECT_EQ(s.stations, 4);
        EXPECT_TRUE(s.hasEntryFee);
        EXPECT_EQ(s.type, ParticipantType::team);
    }
}

// Picking darts a second time must not lose the option, while changing to another sport clears it.
TEST(WizardSettingsTest, OnlyDartsKeepsTheNewDrawEveryRound) {
    WizardSettings s;
    chooseSport(s, "Šipky");
    chooseRandomDrawEachRound(s, true);
    chooseSport(s, "Šipky");
    EXPECT_TRUE(s.randomDrawEachRound);
    chooseSport(s, "Tenis");
    EXPECT_FALSE(s.randomDrawEachRound);
}

// The plain defaults name darts as the sport but carry none of its scoring, so code that starts a
// tournament has to apply the preset as well.
TEST(WizardSettingsTest, FreshSettingsAreNotTheDartsPreset) {
    const WizardSettings s;
    EXPECT_EQ(s.sport, "Šipky");
    EXPECT_EQ(s.scoringMode, ScoringMode::unrestricted);
    EXPECT_EQ(s.scoringValue, 6);
    EXPECT_EQ(s.scoreUnitLabel, "body");
}

// newTournamentSettings must equal the defaults with their own sport chosen. Comparing the whole
// structs catches a preset field missed on either path.
TEST(WizardSettingsTest, ANewTournamentStartsWithTheDefaultSportsPreset) {
    const WizardSettings fresh = newTournamentSettings();
    WizardSettings picked;
    chooseSport(picked, picked.sport);
    EXPECT_EQ(fresh, picked);
    EXPECT_EQ(fresh.scoringMode, ScoringMode::firstToWins);
    EXPECT_EQ(fresh.scoringValue, 2);
    EXPECT_EQ(fresh.scoreUnitLabel, "legy");
}

// Each entry brings the state into a position where the rule has something to change, makes one
// choice and inspects the consequence. To add a rule, append an entry; the loop below needs no
// change.
TEST(WizardSettingsTest, CoupledChanges) {
    struct Case {
        const char* change;
        // Runs before the change under test and may use the same setters, so its own side effects
        // belong to the starting position.
        std::function<void(WizardState&)> prepare;
        std::function<void(WizardState&)> apply;
        std::function<void(const WizardState&)> check;
    };
    const Case cases[] = {
        {"a system other than single elimination turns the new draw off",
         [](WizardState& w) { w.settings.randomDrawEachRound = true; },
         [](WizardState& w) { w.setSystem(TournamentSystem::doubleElimination); },
         [](const WizardState& w) { EXPECT_FALSE(w.settings.randomDrawEachRound); }},
        {"single elimination keeps the new draw", [](WizardState& w) { w.settings.randomDrawEachRound = true; },
         [](WizardState& w) { w.setSystem(TournamentSystem::singleElimination); },
         [](const WizardState& w) { EXPECT_TRUE(w.settings.randomDrawEachRound); }},
        {"the new draw every round draws left to right",
         [](WizardState& w) { w.settings.bracketLayout = BracketLayout::mirrored; },
         [](WizardState& w) { chooseRandomDrawEachRound(w.settings, true); },
         [](const WizardState& w) { EXPECT_EQ(w.settings.bracketLayout, BracketLayout::leftToRight); }},
        {"a target score turns the sets off", [](WizardState& w) { chooseSport(w.settings, "Tenis"); },
         [](WizardState& w) { chooseScoringMode(w.settings, ScoringMode::targetScore); },
         [](const WizardState& w) { EXPECT_EQ(w.settings.scoreDetailMode, ScoreDetailMode::none); }},
        {"back to wins does not turn the sets on again",
         [](WizardState& w) {
             // Tennis switches the sets on and the target score switches them off, so the entry
             // starts with sets already lost. Returning to wins must not bring them back.
             chooseSport(w.settings, "Tenis");
             chooseScoringMode(w.settings, ScoringMode::targetScore);
         },
         [](WizardState& w) { chooseScoringMode(w.settings, ScoringMode::firstToWins); },
         [](const WizardState& w) { EXPECT_EQ(w.settings.scoreDetailMode, ScoreDetailMode::none); }},
        {"sets on with targets 0 give 1 and 1", [](WizardState&) {},
         [](WizardState& w) { chooseSets(w.settings, true); },
         [](const WizardState& w) {
             EXPECT_EQ(w.settings.scoreDetailMode, ScoreDetailMode::sets);
             // The targets start at 0, which cannot be played to, so turning the sets on raises
             // them to 1.
             EXPECT_EQ(w.settings.setTarget, 1);
             EXPECT_EQ(w.settings.decidingSetTarget, 1);
         }},
        {"sets on with target 21 and deciding 0 give deciding 21", [](WizardState& w) { w.settings.setTarget = 21; },
         [](WizardState& w) { chooseSets(w.settings, true); },
         [](const WizardState& w) { EXPECT_EQ(w.settings.decidingSetTarget, 21); }},
        {"sets off", [](WizardState& w) { chooseSport(w.settings, "Tenis"); },
         [](WizardState& w) { chooseSets(w.settings, false); },
         [](const WizardState& w) {
             EXPECT_EQ(w.settings.scoreDetailMode, ScoreDetailMode::none);
             // Only the detail mode is switched off. The tennis target of 6 stays, so turning the
             // sets on again finds it.
             EXPECT_EQ(w.settings.setTarget, 6);
         }},
        {"golf croquet plays to seven", [](WizardState& w) { w.settings.scoringValue = 12; },
         [](WizardState& w) { chooseCroquetDiscipline(w.settings, "Golf kroket"); },
         [](const WizardState& w) {
             // The discipline sets the mode as well as the number, replacing the 12 prepared
             // above.
             EXPECT_EQ(w.settings.scoringMode, ScoringMode::targetScore);
             EXPECT_EQ(w.settings.scoringValue, 7);
         }},
        {"association croquet has no limit and keeps the value", [](WizardState& w) { w.settings.scoringValue = 12; },
         [](WizardState& w) { chooseCroquetDiscipline(w.settings, "Asociační kroket"); },
         [](const WizardState& w) {
             EXPECT_EQ(w.settings.scoringMode, ScoringMode::unrestricted);
             // An unrestricted score does not use this number, but it is kept for a later change
             // of mode.
             EXPECT_EQ(w.settings.scoringValue, 12);
             EXPECT_EQ(w.settings.croquetDiscipline, "Asociační kroket");
         }},
        {"the entry fee off clears every paid mark",
         [](WizardState& w) {
             w.setEntryFee(true);
             w.addPlayer("p1");
             w.setPaid("p1", true);
         },
         [](WizardState& w) { w.setEntryFee(false); }, [](const WizardState& w) { EXPECT_TRUE(w.list.paid.empty()); }},
        {"a new type discards the pairs",
         [](WizardState& w) {
             // The type comes first, then the players, the pairs and the confirmation; this leaves
             // confirmed pairs for the type change to discard.
             w.setType(ParticipantType::pair);
             for (const char* id : {"p1", "p2", "p3", "p4"}) w.addPlayer(id);
             w.makePairs(false);
             w.confirmPairs();
         },
         [](WizardState& w) { w.setType(ParticipantType::individual); },
         [](const WizardState& w) {
             EXPECT_TRUE(w.list.pairs.empty());
             EXPECT_FALSE(w.list.pairsConfirmed);
             // The players themselves stay selected; just their grouping is lost.
             EXPECT_EQ(w.list.selected.size(), 4u);
         }},
        {"teams empty the selection and keep the names",
         [](WizardState& w) {
             w.addPlayer("p1");
             w.addGuest("Sokol");
         },
         [](WizardState& w) { w.setType(ParticipantType::team); },
         [](const WizardState& w) {
             EXPECT_TRUE(w.list.selected.empty());
             // The names typed as guests carry over, because a team is entered through the same
             // list.
             EXPECT_EQ(w.list.guests, std::vector<std::string>{"Sokol"});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // A new state for every entry keeps the changes of one rule out of the next.
        WizardState w;
        c.prepare(w);
        c.apply(w);
        c.check(w);
    }
}

TEST(WizardSettingsTest, SwissRoundsFollowTheStartingListUntilChosenByHand) {
    WizardState w;
    for (int i = 1; i <= 9; ++i) w.addPlayer("p" + std::to_string(i));
    // Nine players were added but the system is not Swiss yet, so the default of 5 has to stay.
    EXPECT_EQ(w.settings.swissRounds, 5) << "no recommendation outside the Swiss system";
    w.setSystem(TournamentSystem::swiss);
    // Choosing the system brings the recommendation for 9 players: 2 to the third is 8, too few,
    // and 2 to the fourth is 16, so 4 rounds.
    EXPECT_EQ(w.settings.swissRounds, 4);
    EXPECT_FALSE(swissRecommendationDiffers(w.settings, w.planned()));

    chooseSwissRounds(w.settings, 6);
    EXPECT_TRUE(w.settings.swissRoundsOverridden);
    // The list grows to 20 players, for whom 5 rounds are recommended, but the 6 chosen by hand
    // stays and the difference is reported.
    for (int i = 10; i <= 20; ++i) w.addPlayer("p" + std::to_string(i));
    EXPECT_EQ(w.settings.swissRounds, 6);
    EXPECT_TRUE(swissRecommendationDiffers(w.settings, w.planned()));

    // Takes over the recommended 5 for 20 players, since 16 < 20 <= 32, and clears the override so
    // that later changes to the list count again.
    w.useSwissRecommendation();
    EXPECT_EQ(w.settings.swissRounds, 5);
    EXPECT_FALSE(w.settings.swissRoundsOverridden);
    // Chosen by hand equal to the recommendation still offers the button.
    chooseSwissRounds(w.settings, 5);
    EXPECT_TRUE(swissRecommendationDiffers(w.settings, w.planned()));

    // Pairs plan half the players.
    WizardState pairs;
    pairs.setSystem(TournamentSystem::swiss);
    pairs.setType(ParticipantType::pair);
    // 18 players make 9 pairs and so 4 rounds. Counting players instead would give 5, which is
    // also the default, so the expected 4 tells the right result from both mistakes.
    for (int i = 1; i <= 18; ++i) pairs.addPlayer("p" + std::to_string(i));
    EXPECT_EQ(pairs.planned(), 9);
    EXPECT_EQ(pairs.settings.swissRounds, 4);
}

// One settings object passes through a chain of choices, and the visible controls are checked
// after each of them. Moving a step changes what the later expectations see.
TEST(WizardSettingsTest, WhatStepZeroShows) {
    WizardSettings s;
    EXPECT_TRUE(showsDrawMethod(s));
    EXPECT_TRUE(showsBracketLayout(s));
    chooseRandomDrawEachRound(s, true);
    EXPECT_FALSE(showsBracketLayout(s));
    // Tennis clears the new draw as well as hiding its control, and its preset switches the sets
    // on, so their details appear.
    chooseSport(s, "Tenis");
    EXPECT_FALSE(showsDrawMethod(s));
    EXPECT_TRUE(showsSetsSwitch(s));
    EXPECT_TRUE(showsSetDetails(s));
    chooseSystem(s, TournamentSystem::roundRobin);
    EXPECT_FALSE(showsBracketLayout(s));
    EXPECT_TRUE(showsTablePoints(s));
    // Table points alone are not enough for the volleyball variant; the sport is still tennis.
    EXPECT_FALSE(showsVolleyballPoints(s));
    chooseSystem(s, TournamentSystem::doubleElimination);
    EXPECT_TRUE(showsGrandFinal(s));
    EXPECT_FALSE(showsCustomFinal(s));
    // Double elimination offers the final's mode, and the separate final rules appear once the
    // custom single match is chosen.
    s.grandFinalMode = GrandFinalMode::singleMatchCustom;
    EXPECT_TRUE(showsCustomFinal(s));
    chooseSport(s, "Šipky");
    EXPECT_FALSE(showsSetsSwitch(s));
    // The best-woman switch keeps its value but applies to individuals only.
    s.bestWomanAward = true;
    // Assigned directly to check availability by itself: the stored switch stays true, and the
    // builder is what ignores it for other types.
    s.type = ParticipantType::pair;
    EXPECT_FALSE(bestWomanAvailable(s));
    EXPECT_TRUE(s.bestWomanAward);
}

}  // namespace
}  // namespace arvelo::test
