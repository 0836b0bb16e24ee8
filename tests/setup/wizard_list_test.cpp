// The starting list without widgets: counts and limits, pairs, and the
// participants that creation builds from it.

#include <gtest/gtest.h>

#include "engine/engine_error.h"
#include "model/random.h"
#include "setup/tournament_builder.h"
#include "setup/wizard_state.h"

namespace arvelo::test {
namespace {

// Exercises the starting list from adding the first player to the finished tournament. Tests fill
// a WizardState through its own methods, which answer with a message when they refuse and with
// nothing when they accept, so EXPECT_FALSE on such a call means it raised no objection. Pair
// tests follow a fixed order: set the type, add players, make pairs, confirm them; a later change
// to the list undoes the last two. The builder tests then combine that state with a registry of
// Player records, matched through the ids this helper produces.
std::string id(int n) { return "p" + std::to_string(n); }

// The type is set before the players because the limit depends on it and switching to teams
// empties the selection. A refused player is reported as a failure here, not in the calling test.
WizardState withPlayers(int count, ParticipantType type = ParticipantType::individual) {
    WizardState w;
    w.setType(type);
    for (int i = 1; i <= count; ++i) EXPECT_FALSE(w.addPlayer(id(i)));
    return w;
}

// Uses the same id form as withPlayers, so registered(1, ...) describes the first player that
// helper adds.
Player registered(int n, std::string display, std::string last, std::string nickname = {},
                  Gender gender = Gender::unspecified) {
    Player p;
    p.id = id(n);
    p.displayName = std::move(display);
    p.lastName = std::move(last);
    p.nickname = std::move(nickname);
    p.gender = gender;
    return p;
}

TEST(WizardListTest, LimitsAndTheirMessages) {
    struct Case {
        ParticipantType type;
        TournamentSystem system;
        // Counted in people for pairs, not in pairs: the 30 for a round robin make 15 pairs, the
        // same field as 15 individuals.
        std::int64_t limit;
    };
    for (const Case& c : {Case{ParticipantType::pair, TournamentSystem::roundRobin, 30},
                          Case{ParticipantType::pair, TournamentSystem::swiss, 100},
                          Case{ParticipantType::individual, TournamentSystem::roundRobin, 15},
                          Case{ParticipantType::individual, TournamentSystem::singleElimination, 64},
                          Case{ParticipantType::team, TournamentSystem::roundRobin, 15},
                          Case{ParticipantType::team, TournamentSystem::groupsPlayoff, 64}}) {
        SCOPED_TRACE(std::string(name(c.type)) + " " + std::string(name(c.system)));
        WizardState w;
        w.setType(c.type);
        w.setSystem(c.system);
        EXPECT_EQ(w.limit(), c.limit);
        // Teams have no registered players and are entered by name as guests. ASSERT stops at the
        // first early refusal instead of repeating it for the rest of the loop.
        for (std::int64_t i = 1; i <= c.limit; ++i)
            ASSERT_FALSE(c.type == ParticipantType::team ? w.addGuest("T" + std::to_string(i))
                                                         : w.addPlayer(id(int(i))));
        EXPECT_FALSE(w.roomForMore());
        // The copy lets the last check prove that a refused addition changes nothing in the state,
        // not just that the count stays put.
        const WizardState full = w;
        EXPECT_EQ(c.type == ParticipantType::team ? w.addGuest("One more") : w.addPlayer("extra"), fullListMessage);
        // Individuals may mix guests with registered players, so both ways of adding have to meet
        // the same full list.
        if (c.type == ParticipantType::individual) {
            EXPECT_EQ(w.addGuest("Host"), fullListMessage);
        }
        EXPECT_EQ(w, full);
    }
}

TEST(WizardListTest, GuestsShareTheLimitWithPlayers) {
    WizardState w;
    for (int i = 1; i <= 10; ++i) w.addGuest("Host " + std::to_string(i));
    // 10 guests and 54 players make exactly 64, so the 55th player is the first entry over the
    // limit.
    for (int i = 1; i <= 54; ++i) ASSERT_FALSE(w.addPlayer(id(i)));
    EXPECT_EQ(w.counted(), 64);
    EXPECT_EQ(w.addPlayer(id(55)), fullListMessage);
}

TEST(WizardListTest, GuestNamesAreTrimmedAndAtMost25Characters) {
    WizardState w;
    // Plain spaces count as nothing typed: no message and no guest. The zero-width space further
    // down also leaves no name, yet it is answered with the length message.
    EXPECT_FALSE(w.addGuest("   "));
    EXPECT_TRUE(w.list.guests.empty());
    EXPECT_FALSE(w.addGuest("  Žofie Šťastná  "));
    EXPECT_EQ(w.addGuest(std::string(26, 'x')), "Jméno musí mít 1 až 25 znaků.");
    // 25 letters with diacritics are 25 characters, not 50 bytes.
    std::string accented;
    // Each of these letters takes two bytes in UTF-8, so a limit measured in bytes would refuse
    // the name after twelve of them.
    for (int i = 0; i < 25; ++i) accented += "ž";
    EXPECT_FALSE(w.addGuest(accented));
    EXPECT_EQ(w.list.guests, (std::vector<std::string>{"Žofie Šťastná", accented}));
    // Equal names are allowed. The list becomes Žofie, accented, Žofie, and removal takes the
    // first match only, which leaves the later one at the end.
    w.addGuest("Žofie Šťastná");
    w.removeGuest("Žofie Šťastná");
    EXPECT_EQ(w.list.guests, (std::vector<std::string>{accented, "Žofie Šťastná"}));

    // Kept by the typed-text rule: composed, no invisible ends, no control characters.
    EXPECT_EQ(w.addGuest("\u200B"), "Jméno musí mít 1 až 25 znaků.");
    EXPECT_EQ(w.addGuest("Host\a"), "Řídicí znaky nejsou povoleny.");
    EXPECT_EQ(w.addGuest("\x1B[31mHost"), "Řídicí znaky nejsou povoleny.");
    // The byte order mark and the trailing joiner are stripped, and o with a combining accent
    // becomes the single letter ó.
    EXPECT_FALSE(w.addGuest("\uFEFFZo\u0301fie\u200D"));
    EXPECT_EQ(w.list.guests.back(), "Z\u00F3fie");
    EXPECT_EQ(w.list.guests.size(), 3u);
}

// A class describes the player and outlives removal, whereas the paid mark belongs to this entry.
// The returning player goes to the end of the list, and clearing the whole list forgets the
// classes too.
TEST(WizardListTest, StrengthStaysWithARemovedPlayerButThePaidMarkGoes) {
    WizardState w = withPlayers(2);
    w.setEntryFee(true);
    w.setStrength(id(1), StrengthClass::a);
    w.setPaid(id(1), true);
    w.removePlayer(id(1));
    w.addPlayer(id(1));
    EXPECT_EQ(w.list.strengthOf(id(1)), StrengthClass::a);
    EXPECT_EQ(w.list.paid.count(id(1)), 0u);
    EXPECT_EQ(w.list.selected, (std::vector<std::string>{id(2), id(1)}));
    w.clearPlayers();
    EXPECT_TRUE(w.list.strength.empty());
}

TEST(WizardListTest, PairsInOrderRandomRepeatableAndRefused) {
    WizardState w = withPlayers(6, ParticipantType::pair);
    // False pairs neighbours in selection order; true draws from pairSeed.
    ASSERT_FALSE(w.makePairs(false));
    EXPECT_EQ(w.list.pairs, (std::vector<Pair>{{id(1), id(2)}, {id(3), id(4)}, {id(5), id(6)}}));

    w.settings.pairSeed = 424242;
    ASSERT_FALSE(w.makePairs(true));
    const std::vector<Pair> drawn = w.list.pairs;
    EXPECT_TRUE(pairsSplitSelection(w.list));
    // Drawing again starts over from the seed rather than continuing a random sequence, so
    // pressing the button twice cannot change the pairs.
    ASSERT_FALSE(w.makePairs(true));
    EXPECT_EQ(w.list.pairs, drawn) << "the same seed and selection give the same pairs";
    w.settings.pairSeed = 424243;
    w.makePairs(true);
    EXPECT_NE(w.list.pairs, drawn);

    WizardState odd = withPlayers(7, ParticipantType::pair);
    EXPECT_EQ(odd.makePairs(false), "Nelze vytvořit kompletní dvojice. Jeden hráč zůstává bez spoluhráče.");
    // Two is an even number, so this refusal comes from the minimum of four players and not from
    // somebody being left over.
    WizardState two = withPlayers(2, ParticipantType::pair);
    EXPECT_EQ(two.makePairs(true), "Pro turnaj dvojic vyberte alespoň 4 hráče.");
    EXPECT_TRUE(two.list.pairs.empty());
}

TEST(WizardListTest, ChoosingAPlayerForASlotSwapsAndClearsTheConfirmation) {
    WizardState w = withPlayers(6, ParticipantType::pair);
    w.makePairs(false);
    w.confirmPairs();
    // Pair 2's second player into pair 1's first slot: the two change places.
    w.placeInPair(0, 0, id(4));
    // Player 4 takes slot 0 of the first pair, and the displaced player 1 moves to the slot player
    // 4 left. Swapping keeps every selected player in exactly one pair.
    EXPECT_EQ(w.list.pairs, (std::vector<Pair>{{id(4), id(2)}, {id(3), id(1)}, {id(5), id(6)}}));
    EXPECT_FALSE(w.list.pairsConfirmed);
    w.confirmPairs();
    // Player 2 already sits in this slot, so the pairs stay as they are, but the choice still
    // withdraws the confirmation.
    w.placeInPair(0, 1, id(2));
    EXPECT_EQ(w.list.pairs[0], (Pair{id(4), id(2)}));
    EXPECT_FALSE(w.list.pairsConfirmed);
}

TEST(WizardListTest, CountersOfPairs) {
    WizardState w = withPlayers(6, ParticipantType::pair);
    w.makePairs(false);
    w.confirmPairs();
    EXPECT_EQ(w.participants(), 3);
    EXPECT_EQ(w.counted(), 6) << "the heading keeps counting players";
    // The existing pairs no longer cover the selection once a seventh player joins, so they are
    // discarded together with their confirmation.
    w.addPlayer(id(7));
    EXPECT_TRUE(w.list.pairs.empty());
    EXPECT_FALSE(w.list.pairsConfirmed);
    EXPECT_EQ(w.counted(), 7);
}

TEST(WizardListTest, ParticipantsOfPairsAndIndividuals) {
    const std::vector<Player> registry = {
        registered(1, "Jana Nováková", "Nováková", "", Gender::female), registered(2, "Petr Dvořák", "  Dvořák "),
        registered(3, "Šíp", "\u200B", "Šipka"), registered(4, "Olga", "", " \u3164 ")};  // names that show nothing
    WizardState pairs = withPlayers(4, ParticipantType::pair);
    pairs.setEntryFee(true);
    pairs.setStrength(id(2), StrengthClass::b);
    for (int i : {1, 2, 3}) pairs.setPaid(id(i), true);
    pairs.makePairs(false);
    pairs.confirmPairs();
    const std::vector<Participant> made = buildParticipants(pairs, registry);
    ASSERT_EQ(made.size(), 2u);
    // A pair is named by trimmed last names. Where the last name shows nothing the nickname is
    // used, as for Šipka, and where that is invisible too the display name is, as for Olga.
    EXPECT_EQ(made[0].name, "Nováková / Dvořák");
    EXPECT_EQ(made[1].name, "Šipka / Olga");
    EXPECT_EQ(made[0].playerIds, (std::vector<std::string>{id(1), id(2)}));
    // Only player 2 was given a class, and the pair takes it over.
    EXPECT_EQ(made[0].strengthClass, StrengthClass::b);
    EXPECT_TRUE(made[0].entryFeePaid);
    EXPECT_FALSE(made[1].entryFeePaid) << "a pair has paid only when both players have";
    EXPECT_NE(made[0].id, made[1].id);

    WizardState solo = withPlayers(2);
    solo.setEntryFee(true);
    solo.setPaid(id(2), true);
    solo.addGuest("Host Hostovský");
    const std::vector<Participant> people = buildParticipants(solo, registry);
    // Registered players come first in selection order and guests follow, which the indexes below
    // rely on.
    ASSERT_EQ(people.size(), 3u);
    EXPECT_EQ(people[0].name, "Jana Nováková");
    EXPECT_EQ(people[0].gender, Gender::female);
    EXPECT_FALSE(people[0].entryFeePaid);
    EXPECT_TRUE(people[1].entryFeePaid);
    EXPECT_EQ(people[2].name, "Host Hostovský");
    EXPECT_TRUE(people[2].playerIds.empty());
    EXPECT_FALSE(people[2].entryFeePaid);

    // Switching the fee off also wipes the paid marks, so the paid status of these two comes from
    // the missing fee and not from a stored mark.
    solo.setEntryFee(false);
    const std::vector<Participant> free = buildParticipants(solo, registry);
    EXPECT_TRUE(free[0].entryFeePaid && free[1].entryFeePaid) << "without an entry fee registered players have paid";
}

TEST(WizardListTest, CreationChecksAndTheDrawnTournament) {
    const std::vector<Player> registry = {registered(1, "Jana", "A"), registered(2, "Petr", "B"),
                                          registered(3, "Ema", "C"), registered(4, "Ota", "D")};
    WizardState w = withPlayers(4, ParticipantType::pair);
    w.settings.name = "  Jarní  ";
    // The name is already acceptable here, so the message can only come from the missing pairs.
    EXPECT_EQ(creationRefusal(w), "Nejprve vytvořte a potvrďte dvojice.");
    w.makePairs(false);
    w.confirmPairs();
    EXPECT_FALSE(creationRefusal(w));
    // A space and a zero-width space leave nothing visible, so this counts as no name.
    w.settings.name = " \u200B";
    EXPECT_EQ(creationRefusal(w), "Zadejte název a alespoň 2 účastníky.");
    w.settings.name = "Jarní\a";
    EXPECT_EQ(creationRefusal(w), "Řídicí znaky nejsou povoleny.");
    w.settings.name = std::string(61, 'J');
    EXPECT_EQ(creationRefusal(w), "Název turnaje může mít nejvýše 60 znaků.");

    WizardState solo = withPlayers(3);
    solo.settings.name = "\uFEFF Jarni\u0301 \u200B";
    solo.settings.bestWomanAward = true;
    solo.settings.hasWaitingPeriod = true;
    solo.settings.waitingPeriodMinutes = 10;
    solo.settings.seed = 123456;
    chooseSport(solo.settings, "Tenis");
    const Tournament t = buildTournament(solo, registry);
    EXPECT_EQ(t.name, "Jarní");
    EXPECT_EQ(t.participants.size(), 3u);
    EXPECT_EQ(t.scoringRule.setTarget, 6);
    EXPECT_EQ(t.scoringRule.unitLabel, "sady");
    EXPECT_EQ(t.waitingPeriodMinutes, 10);
    EXPECT_TRUE(t.bestWomanAward);
    EXPECT_EQ(t.seed, 123456);
    EXPECT_FALSE(t.grandFinalScoringRule);

    // Becoming a team tournament empties the selection, so the three players are gone and no
    // participant is left.
    solo.setType(ParticipantType::team);
    EXPECT_EQ(creationRefusal(solo), "Zadejte název a alespoň 2 účastníky.");
    solo.addGuest("Sokol");
    solo.addGuest("Slavoj");
    // The 10 minutes stay in the settings; the builder has to write 0 because the switch is off.
    solo.settings.hasWaitingPeriod = false;
    solo.setSystem(TournamentSystem::doubleElimination);
    solo.settings.grandFinalMode = GrandFinalMode::singleMatchCustom;
    EXPECT_THROW(buildTournament(solo, registry), EngineError) << "double elimination needs three";
    solo.addGuest("Sparta");
    const Tournament teams = buildTournament(solo, registry);
    // The award is still switched on in the settings, so it is the builder that leaves it out for
    // teams.
    EXPECT_FALSE(teams.bestWomanAward) << "the award is for individuals only";
    EXPECT_EQ(teams.waitingPeriodMinutes, 0);
    ASSERT_TRUE(teams.grandFinalScoringRule);
    // No custom final rule was entered above, so these are the defaults: first to 3 wins.
    EXPECT_EQ(teams.grandFinalScoringRule->mode, ScoringMode::firstToWins);
    EXPECT_EQ(teams.grandFinalScoringRule->value, 3);
}

TEST(WizardCreation, TheDartsPresetOffersTheX01GameScoredAtTheBoard) {
    const std::vector<Player> registry = {registered(1, "Anna", "A"), registered(2, "Bára", "B")};
    WizardState w = withPlayers(2);
    w.settings.name = "Šipky u terče";
    chooseSport(w.settings, "Šipky");
    EXPECT_TRUE(showsX01Settings(w.settings));
    EXPECT_EQ(w.settings.scoringValue, 2) << "first to 2 legs";
    // The preset shows the x01 settings but does not turn board scoring on, so the tournament
    // carries no x01 rules yet.
    EXPECT_FALSE(buildTournament(w, registry).x01) << "typed results unless asked";
    w.settings.scoredAtBoard = true;
    w.settings.x01StartScore = 701;
    w.settings.x01OutRule = X01OutRule::straightOut;
    // The in rule was never touched and arrives with its default, straightIn.
    EXPECT_EQ(buildTournament(w, registry).x01, (X01Settings{701, X01OutRule::straightOut, X01InRule::straightIn}));
    chooseSport(w.settings, "Tenis");
    EXPECT_FALSE(showsX01Settings(w.settings));
    // Leaving darts resets the switch itself; otherwise the hidden setting could still put x01
    // rules into a tennis tournament.
    EXPECT_FALSE(w.settings.scoredAtBoard);
    EXPECT_FALSE(buildTournament(w, registry).x01);
}

}  // namespace
}  // namespace arvelo::test
