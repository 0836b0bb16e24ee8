// The wizard's draft and the remembered starting list as documents, without
// widgets: what is written, and how leniently a stored one is read.

#include <gtest/gtest.h>

#include "setup/wizard_draft.h"

namespace arvelo::test {
namespace {

// Checks the wizard's stored JSON documents by writing state out, reading it back and comparing
// whole WizardState values. Most tests build a partial or damaged document, pass it through
// restored(), which applies restoreDraft to a freshly seeded state, and look at what survived. The
// ids below stand for the players who still exist; an id outside this set is dropped on reading.
// The last test does the same for the smaller starting-list document, which has its own pair of
// functions.
const std::set<std::string> registry = {"p1", "p2", "p3", "p4", "p5", "p6"};

// Both seeds are pinned so that two states built here compare equal as a whole, and a seed the
// draft fails to restore stays recognisable.
WizardState freshState() {
    WizardState w;
    w.settings.seed = 111111;
    w.settings.pairSeed = 222222;
    return w;
}

WizardState restored(const Json& draft) {
    WizardState w = freshState();
    restoreDraft(w, draft, registry);
    return w;
}

TEST(WizardDraftTest, WhatIsWrittenComesBackAndInTheStoredOrder) {
    WizardState w = freshState();
    w.settings.name = "  Jarní pohár ";
    chooseSport(w.settings, "Volejbal");
    w.setSystem(TournamentSystem::swiss);
    // Seven is marked as chosen by hand, so neither the players added below nor the restoring
    // replaces it with a recommendation.
    chooseSwissRounds(w.settings, 7);
    w.setType(ParticipantType::pair);
    w.setEntryFee(true);
    // Deliberately not in sorted order, so a selection that came back sorted would fail the final
    // comparison.
    for (const char* id : {"p3", "p1", "p2", "p4"}) w.addPlayer(id);
    w.setStrength("p1", StrengthClass::a);
    w.setPaid("p2", true);
    w.makePairs(true);
    w.confirmPairs();
    w.settings.wizardStep = 1;
    w.settings.scoredAtBoard = true;
    w.settings.x01StartScore = 301;
    w.settings.x01InRule = X01InRule::doubleIn;

    const Json draft = draftDocument(w);
    std::vector<std::string> keys;
    for (const auto& item : draft.items()) keys.push_back(item.key());
    // This must be an ASSERT: the indexes below, up to 40, would read past the end of a shorter
    // list.
    ASSERT_EQ(keys.size(), 45u);
    EXPECT_EQ(keys.front(), "name");
    EXPECT_EQ(keys[31], "wizardStep");
    EXPECT_EQ(keys[32], "swissRoundsOverridden");
    EXPECT_EQ(keys[40], "pairsConfirmed");
    EXPECT_EQ(keys.back(), "x01InRule");
    EXPECT_EQ(draft["type"], "pair");
    EXPECT_EQ(draft["strength"]["p1"], "a");
    EXPECT_EQ(draft["pairings"].size(), 2u);

    // Full equality also proves that the name keeps its outer spaces and that the drawn pairs
    // return still confirmed.
    EXPECT_EQ(restored(draft), w);
}

// Numbers outside a range move to its nearest end: 40 stations become 16, 0 Swiss rounds become 1
// and 400 minutes become 60. The start score is a choice from a list instead, so 401 becomes 501.
TEST(WizardDraftTest, OutOfRangeNumbersAreClamped) {
    EXPECT_EQ(restored({{"x01StartScore", 401}}).settings.x01StartScore, 501) << "not a start score on offer";
    const WizardState w =
        restored({{"stations", 40}, {"swissRounds", 0}, {"wizardStep", 5}, {"waitingPeriodMinutes", 400}});
    EXPECT_EQ(w.settings.stations, 16);
    EXPECT_EQ(w.settings.swissRounds, 1);
    EXPECT_EQ(w.settings.wizardStep, 1);
    EXPECT_EQ(w.settings.waitingPeriodMinutes, 60);
    EXPECT_EQ(restored({{"stations", -3}, {"wizardStep", -1}}).settings.stations, 1);
}

// Nothing is converted: "8" is not 8, 1 is not true, and an unknown type name such as "trio" is
// ignored as well. Each bad field leaves the fresh value in place without spoiling its neighbours.
TEST(WizardDraftTest, ValuesOfTheWrongTypeCountAsMissing) {
    const Json damaged = {{"name", 5},
                          {"sport", Json::array({"Tenis"})},
                          {"type", "trio"},
                          {"system", 3},
                          {"stations", "8"},
                          {"scoringValue", 2.5},
                          {"winByTwo", "true"},
                          {"hasEntryFee", 1},
                          {"seed", "123"},
                          {"pairSeed", nullptr},
                          {"selected", "p1"},
                          {"strength", Json::array({"a"})},
                          {"paid", {{"p1", true}}},
                          {"guests", Json::array({"Host", 7, nullptr, "Druhý"})},
                          {"pairings", Json::object()},
                          {"pairsConfirmed", "yes"},
                          {"wizardStep", true}};
    const WizardState w = restored(damaged);
    WizardState expected = freshState();
    // Lists are filtered by element, so the two texts survive while 7 and null disappear.
    expected.list.guests = {"Host", "Druhý"};
    EXPECT_EQ(w, expected);
    // Not even a document that is not an object fails.
    EXPECT_EQ(restored(Json::array({1, 2})), freshState());
}

TEST(WizardDraftTest, PairsAreKeptOnlyWhenTheySplitTheSelectionExactly) {
    struct Case {
        const char* what;
        Json selected;
        Json pairings;
        // Covers the pairs and their confirmation together, since one must not survive without the
        // other.
        bool kept;
    };
    // Written as JSON text: a list of two-element lists in C++ would be read as an object.
    const Case cases[] = {
        {"exact split", {"p1", "p2", "p3", "p4"}, Json::parse(R"([["p1","p2"],["p3","p4"]])"), true},
        {"a player in two pairs, another in none",
         {"p1", "p2", "p3", "p4"},
         Json::parse(R"([["p1","p2"],["p1","p3"]])"),
         false},
        {"a player paired with himself", {"p1", "p2", "p3", "p4"}, Json::parse(R"([["p1","p1"],["p3","p4"]])"), false},
        {"a deleted player", {"p1", "p2", "p3", "gone"}, Json::parse(R"([["p1","p2"],["p3","gone"]])"), false},
        {"a pair of three", {"p1", "p2", "p3", "p4"}, Json::parse(R"([["p1","p2","p3"],["p4","p1"]])"), false},
        {"non-text members are skipped", {"p1", "p2", "p3", "p4"}, Json::parse(R"([["p1",7,"p2"],["p3","p4"]])"), true},
        {"a player twice in the selection",
         {"p1", "p2", "p1", "p3", "p4"},
         Json::parse(R"([["p1","p2"],["p3","p4"]])"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case claims confirmed pairs, so a false flag afterwards shows that restoring
        // dropped it along with the rejected pairs.
        const WizardState w =
            restored({{"type", "pair"}, {"selected", c.selected}, {"pairings", c.pairings}, {"pairsConfirmed", true}});
        EXPECT_EQ(w.list.pairs.empty(), !c.kept);
        EXPECT_EQ(w.list.pairsConfirmed, c.kept);
        if (c.kept) {
            EXPECT_TRUE(pairsSplitSelection(w.list));
        }
    }
    // Pairs belong to pair tournaments only.
    EXPECT_TRUE(
        restored({{"type", "individual"}, {"selected", {"p1", "p2"}}, {"pairings", Json::parse(R"([["p1","p2"]])")}})
            .list.pairs.empty());
}

TEST(WizardDraftTest, RestoringRecommendsSwissRoundsUnlessChosenByHand) {
    const Json players = {"p1", "p2", "p3", "p4", "p5"};
    // Without the override flag the stored 9 gives way to the recommendation. Five players need 3
    // rounds, in line with 4 < 5 <= 8, where 8 is 2 to the third.
    EXPECT_EQ(restored({{"system", "swiss"}, {"swissRounds", 9}, {"selected", players}}).settings.swissRounds, 3);
    EXPECT_EQ(
        restored({{"system", "swiss"}, {"swissRounds", 9}, {"swissRoundsOverridden", true}, {"selected", players}})
            .settings.swissRounds,
        9);
}

TEST(WizardDraftTest, LastStartingListBringsPlayersAndClassesOnly) {
    WizardState w = freshState();
    for (const char* id : {"p2", "p1"}) w.addPlayer(id);
    w.setStrength("p2", StrengthClass::b);
    w.setStrength("p5", StrengthClass::c);  // no longer selected, still remembered
    w.addGuest("Host");
    const Json last = lastStartingListDocument(w.list);
    // p1 was never given a class and is written as "d", while the guest is left out altogether.
    EXPECT_EQ(last, Json({{"selected", {"p2", "p1"}}, {"strength", {{"p1", "d"}, {"p2", "b"}, {"p5", "c"}}}}));

    WizardState next = freshState();
    applyLastStartingList(
        next, {{"selected", {"p2", "deleted", 4, "p1"}}, {"strength", {{"p2", "b"}, {"deleted", "a"}}}}, registry);
    // The unknown id and the number 4 are skipped without disturbing the stored order.
    EXPECT_EQ(next.list.selected, (std::vector<std::string>{"p2", "p1"}));
    // p1 has no class in the document and gets no entry here either.
    EXPECT_EQ(next.list.strength, (std::map<std::string, StrengthClass>{{"p2", StrengthClass::b}}));
    EXPECT_TRUE(next.list.guests.empty());
}

}  // namespace
}  // namespace arvelo::test
