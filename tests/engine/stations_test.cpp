// Station names, the list of callable matches, the remaining count, calling
// a match, the arrival countdown and the participants still in play.

#include <algorithm>
#include <chrono>

#include "engine/arrival_time.h"
#include "engine_fixture.h"
#include "i18n/localization.h"

namespace arvelo::test {
namespace {

using namespace TournamentEngine;
using std::chrono::minutes;

// Follows a match from the list of callable ones, through the call to a station and the arrival
// countdown, to its confirmed start, and checks the counts of matches and participants still in
// play. Most tests create a small tournament, bend single fields by hand to reach a case, and
// compare the engine's answer with a number worked out from the bracket. Refused operations must
// leave the encoded tournament exactly as it was. Time comes from the fixture's clock, which tests
// move forward themselves, and the language is put back to Czech after each test.
class Stations : public EngineTest {
protected:
    void TearDown() override {
        AppLocale::setLanguage(AppLanguage::czech);
        EngineTest::TearDown();
    }
};

// The expected texts for station number 3 and for the heading over all stations, in both
// languages.
struct NameCase {
    const char* sport;
    const char* czech;
    const char* english;
    const char* heading;
    const char* englishHeading;
};

TEST_F(Stations, StationsAreNamedAfterTheSportInTheCurrentLanguage) {
    // Letter case must not matter, including accented letters as in STOLNÍ TENIS. A sport without
    // an entry of its own, or an empty one, gets the general venue names.
    const NameCase cases[] = {
        {"Šipky", "Terč 3", "Board 3", "Terče", "Boards"},
        {"šipky", "Terč 3", "Board 3", "Terče", "Boards"},
        {"Nohejbal", "Hřiště 3", "Court 3", "Hřiště", "Courts"},
        {"VOLEJBAL", "Hřiště 3", "Court 3", "Hřiště", "Courts"},
        {"Stolní tenis", "Stůl 3", "Table 3", "Stoly", "Tables"},
        {"STOLNÍ TENIS", "Stůl 3", "Table 3", "Stoly", "Tables"},
        {"Kroket", "Kurt 3", "Court 3", "Kurty", "Courts"},
        {"E-sport", "Herní stanice 3", "Gaming station 3", "Herní stanice", "Gaming stations"},
        {"Pétanque", "Stanoviště 3", "Venue 3", "Hrací stanoviště", "Playing venues"},
        {"", "Stanoviště 3", "Venue 3", "Hrací stanoviště", "Playing venues"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sport);
        // Set again for every case, because the previous pass ended in English.
        AppLocale::setLanguage(AppLanguage::czech);
        EXPECT_EQ(stationName(c.sport, 3), c.czech);
        EXPECT_EQ(venuePlural(c.sport), c.heading);
        AppLocale::setLanguage(AppLanguage::english);
        EXPECT_EQ(stationName(c.sport, 3), c.english);
        EXPECT_EQ(venuePlural(c.sport), c.englishHeading);
    }
}

TEST_F(Stations, PlayableMatchesLeaveOutBusyAwayAndUnpaidParticipants) {
    auto t = create(eliminationSettings(8));
    const auto all = playableMatches(t);
    ASSERT_EQ(all.size(), 4u);
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].position, static_cast<std::int64_t>(i));

    // Busy elsewhere: a hand-made second match with R1M1's A that is playing.
    auto busy = t;
    busy.matches[1].participantAId = busy.matches[0].participantAId;
    busy.matches[0].status = MatchStatus::playing;
    // Of four matches, R1M1 drops out because it is playing and R1M2 because its A is busy there;
    // two are left.
    EXPECT_EQ(playableMatches(busy).size(), 2u);

    auto away = t;
    // The flags are set directly, so no match is settled by them. Both matches stay ready and only
    // the filter can leave them out; trouble on either side, A or B, is enough.
    away.participant(away.matches[2].participantBId)->temporarilyUnavailable = true;
    away.participant(away.matches[3].participantAId)->disqualified = true;
    const auto left = playableMatches(away);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].id, "R1M1");
    EXPECT_EQ(left[1].id, "R1M2");

    auto fee = t;
    fee.hasEntryFee = true;
    for (auto& p : fee.participants) p.entryFeePaid = true;
    // One unpaid participant blocks just the match they are in, so three of four remain.
    fee.participant(fee.matches[1].participantAId)->entryFeePaid = false;
    EXPECT_EQ(playableMatches(fee).size(), 3u);
}

TEST_F(Stations, PlayableMatchesSortByRoundThenPosition) {
    auto t = create(eliminationSettings(8));
    // Puts the list out of order while each match keeps its position. R1M2 is then moved to round
    // 2, so it must come last although its position is lower than that of R1M3 and R1M4.
    std::swap(t.matches[0], t.matches[3]);
    t.matches[1].round = 2;
    const auto order = playableMatches(t);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0].id, "R1M1");
    EXPECT_EQ(order[1].id, "R1M3");
    EXPECT_EQ(order[2].id, "R1M4");
    EXPECT_EQ(order[3].id, "R1M2");
}

TEST_F(Stations, DoubleEliminationCallsTheFirstWinnersRoundFirst) {
    auto t = create(doubleSettings(8));
    // These two results make one losers' match and one second-round match ready. Being ready is
    // not enough to be offered, as the rest of W1 goes first.
    for (const auto& id : {"W1M1", "W1M2"}) win(t, id, 0);
    EXPECT_EQ(matchOf(t, "L1M1").status, MatchStatus::ready);
    EXPECT_EQ(matchOf(t, "W2M1").status, MatchStatus::ready);
    for (const auto& m : playableMatches(t)) EXPECT_EQ(m.id.substr(0, 3), "W1M");
    for (const auto& id : {"W1M3", "W1M4"}) win(t, id, 0);
    // With W1 over, both matches of W2 and both of L1 become callable together: 2 + 2 = 4.
    EXPECT_EQ(playableMatches(t).size(), 4u);
}

TEST_F(Stations, RemainingMatchCount) {
    auto single = create(eliminationSettings(5));
    // Each match knocks out one entrant, so five entrants need 5 - 1 = 4 matches; byes do not
    // count.
    EXPECT_EQ(remainingMatchCount(single), 4);
    auto done = single;
    // The flag alone brings the count to zero, even though open matches are still in the list.
    done.completed = true;
    EXPECT_EQ(remainingMatchCount(done), 0);

    auto drawn = create(eliminationSettings(6, 5, true));
    EXPECT_EQ(remainingMatchCount(drawn), 5);
    win(drawn, "UKR1M1", 0);
    EXPECT_EQ(remainingMatchCount(drawn), 4);
    // Later rounds of a draw do not exist yet, so the count comes from the number of entrants:
    // seven need six matches, one is played, five remain.
    drawn.participants.push_back(drawn.participants[0]);
    EXPECT_EQ(remainingMatchCount(drawn), 5) << "counted from the current participants";

    const auto doubled = create(doubleSettings(8));
    // Seven matches on the winners' side, six on the losers' side and GF1 make 14.
    EXPECT_EQ(remainingMatchCount(doubled), 14) << "the repeat grand final is left out";

    auto swissSettings = settingsFor(TournamentSystem::swiss, 5);
    swissSettings.swissRounds = 3;
    auto swiss = create(swissSettings);
    // Five entrants give two pairings and a bye per round, and three rounds make 3 * 2 = 6.
    EXPECT_EQ(remainingMatchCount(swiss), 6);
    // Walks over a copy because entering the last result of a round can add the next round to the
    // list. The bye has no participant B and takes no result.
    for (const auto& m : std::vector<TournamentMatch>(swiss.matches)) {
        if (m.participantBId) enterResult(swiss, m, 1, 0);
    }
    EXPECT_EQ(remainingMatchCount(swiss), 4) << "the bye of round 1 is no pairing";
}

TEST_F(Stations, RemainingMatchCountFollowsTheRepeatGrandFinal) {
    auto t = create(doubleSettings(4));
    // The order follows the bracket, each match being fed by earlier ones. After these five only
    // the grand final is open.
    for (const auto* id : {"W1M1", "W1M2", "L1M1", "W2M1", "L2M1"}) win(t, id, 0);
    EXPECT_EQ(remainingMatchCount(t), 1) << "the repeat is not due yet";
    // Slot B holds the losers' champion, whose win makes GF2 due: one match is played and another
    // takes its place, so the count stays at 1.
    win(t, "GF1", 1);
    EXPECT_EQ(matchOf(t, "GF2").status, MatchStatus::ready);
    EXPECT_EQ(remainingMatchCount(t), 1) << "the losers' champion forced the repeat";
    win(t, "GF2", 1);
    EXPECT_EQ(remainingMatchCount(t), 0);
}

TEST_F(Stations, RemainingSwissPairingsLeaveOutThoseSettledByDisqualification) {
    auto settings = settingsFor(TournamentSystem::swiss, 6, 1);
    settings.swissRounds = 5;
    auto t = create(settings);
    disqualifyParticipant(t, "p01", "Podvod", false);
    disqualifyParticipant(t, "p02", "Podvod", false);
    for (int guard = 0; guard < 100 && !t.completed; ++guard) {
        const auto open = std::count_if(t.matches.begin(), t.matches.end(),
                                        [](const auto& m) { return m.status != MatchStatus::completed; });
        // Open matches of the rounds drawn so far, plus three pairings for each round still to be
        // drawn. With round 2 drawn that is the open ones + (5 - 2) * 3 = open + 9. A pairing
        // settled by disqualification is already completed, so it drops out as soon as its round
        // is drawn.
        EXPECT_EQ(remainingMatchCount(t), open + (5 - t.rounds()) * 3) << "round " << t.rounds();
        const auto playable = playableMatches(t);
        // Fatal, because the next line takes the first entry. It also shows that no round gets
        // stuck on matches nobody can be called to.
        ASSERT_FALSE(playable.empty()) << "round " << t.rounds();
        win(t, playable.front().id, 0);
    }
    EXPECT_TRUE(t.completed);
}

TEST_F(Stations, AssignNextCallsTheFirstPlayableMatchAndStartsItWithoutWaitingPeriod) {
    // No waiting period is set here, so the call itself starts the match; with one, the start
    // would have to be confirmed separately.
    auto t = create(eliminationSettings(8));
    const auto called = assignNext(t, t.stations[1]);
    EXPECT_EQ(called.id, "R1M1");
    const auto& stored = matchOf(t, "R1M1");
    // The returned match is equal to the stored one after the call, with station and start time
    // already filled in.
    EXPECT_EQ(called, stored);
    EXPECT_EQ(stored.status, MatchStatus::playing);
    EXPECT_EQ(stored.stationId, "S2");
    EXPECT_EQ(stored.startedAt, now());
    EXPECT_EQ(t.stations[1].status, StationStatus::occupied);
    EXPECT_EQ(t.stations[1].matchId, "R1M1");

    // A chosen match overrides the order: R1M2 would have been next.
    const auto chosen = assignNext(t, t.stations[0], matchOf(t, "R1M3"));
    EXPECT_EQ(chosen.id, "R1M3");
    EXPECT_EQ(t.stations[0].matchId, "R1M3");
}

TEST_F(Stations, AssignNextRefusalsChangeNothing) {
    auto t = create(eliminationSettings(2));
    t.stations.push_back(t.stations[0]);
    // A second station, copied from the first and taken out of service, to show that a station
    // must be free and not merely exist.
    t.stations[1].id = "S2";
    t.stations[1].status = StationStatus::outOfService;
    auto expectRefused = [](Tournament& tournament, const PlayingStation& station,
                            const std::optional<TournamentMatch>& selected, const char* message) {
        // The encoded form covers the whole document, so a partial change made before the refusal
        // would show up in the comparison.
        const auto before = tournament.encode();
        try {
            assignNext(tournament, station, selected);
            // Reached only when the call did not throw. Other exception types are not caught here
            // and fail the test by themselves.
            ADD_FAILURE() << "accepted";
        } catch (const StateError& e) {
            EXPECT_STREQ(e.what(), message);
        }
        EXPECT_EQ(tournament.encode(), before);
    };
    expectRefused(t, t.stations[1], std::nullopt, "Stanoviště není volné.");

    // One side has paid and the other has not. The only match is blocked by the fee, and the
    // message names that reason instead of saying that no match is available.
    auto unpaid = t;
    unpaid.hasEntryFee = true;
    unpaid.participants[0].entryFeePaid = true;
    expectRefused(unpaid, unpaid.stations[0], std::nullopt,
                  "Zápas nelze nasadit, dokud oba účastníci nemají ve startovní listině označené zaplacené "
                  "startovné.");

    auto onlyBusy = create(eliminationSettings(4));
    // Both matches now share a participant, so once the first is called the second station is free
    // but has nobody to play on it.
    onlyBusy.matches[1].participantAId = onlyBusy.matches[0].participantAId;
    assignNext(onlyBusy, onlyBusy.stations[0]);
    expectRefused(onlyBusy, onlyBusy.stations[1], std::nullopt, "Není dostupný žádný zápas.");

    // Three entrants leave R1M2 as a bye and R2M1 without its second participant; neither can be
    // called, even when chosen explicitly.
    auto notReady = create(eliminationSettings(3));
    expectRefused(notReady, notReady.stations[0], matchOf(notReady, "R2M1"), "Není dostupný žádný zápas.");
    expectRefused(notReady, notReady.stations[0], matchOf(notReady, "R1M2"), "Není dostupný žádný zápas.");
    assignNext(notReady, notReady.stations[0]);
    // By now no match is playable either, yet the message is about the station, so the station is
    // checked first.
    expectRefused(notReady, notReady.stations[0], std::nullopt, "Stanoviště není volné.");
}

TEST_F(Stations, ArrivalCountdownRunsFromTheStartUntilTheMatchIsConfirmed) {
    auto t = create(eliminationSettings(4));
    t.waitingPeriodMinutes = 5;
    const auto called = assignNext(t, t.stations[0]);
    // With a waiting period the call only assigns the match; neither the match nor the countdown
    // has started.
    EXPECT_FALSE(called.startedAt);
    EXPECT_FALSE(arrivalTimeRemaining(called));
    EXPECT_FALSE(arrivalTimeExpired(called));

    startArrivalCountdown(t, called);
    // Five minutes are 5 * 60 * 1,000,000 = 300,000,000 microseconds. The stored match is read
    // again each time because the copy returned by the call does not follow later changes.
    EXPECT_EQ(matchOf(t, called.id).arrivalDeadline, now().plusMicroseconds(300'000'000));
    EXPECT_EQ(t.updatedAt, now());
    EXPECT_EQ(arrivalTimeRemaining(matchOf(t, called.id)), minutes(5));
    advanceSeconds(299);
    EXPECT_EQ(arrivalTimeRemaining(matchOf(t, called.id)), std::chrono::seconds(1));
    EXPECT_FALSE(arrivalTimeExpired(matchOf(t, called.id)));
    advanceSeconds(1);
    // Reaching the deadline exactly, after 299 + 1 seconds, already counts as expired.
    EXPECT_TRUE(arrivalTimeExpired(matchOf(t, called.id)));
    advanceSeconds(60);
    // The remaining time stops at zero and does not turn negative a minute after the deadline.
    EXPECT_EQ(arrivalTimeRemaining(matchOf(t, called.id)), minutes(0));

    startArrivalCountdown(t, called);
    EXPECT_EQ(arrivalTimeRemaining(matchOf(t, called.id)), minutes(5)) << "a restart counts from now";

    confirmMatchStarted(t, called);
    const auto& started = matchOf(t, called.id);
    EXPECT_EQ(started.startedAt, now());
    // Confirming the start clears the deadline, so a running match can neither show a countdown
    // nor expire.
    EXPECT_FALSE(started.arrivalDeadline);
    EXPECT_FALSE(arrivalTimeRemaining(started));
    EXPECT_FALSE(arrivalTimeExpired(started));
}

// The countdown text: whole seconds left, rounded down, so the last fraction
// of a second reads 00:00 before the time has run out.
TEST_F(Stations, ArrivalLabelShowsMinutesAndSecondsLeft) {
    TournamentMatch m;
    EXPECT_EQ(arrivalTimeLabel(m), "Čekání nebylo spuštěno");
    struct Case {
        std::int64_t microsecondsLeft;
        const char* label;
    };
    for (const Case c :
         {Case{300'000'000, "Zbývá 05:00"}, Case{299'999'999, "Zbývá 04:59"}, Case{3'725'000'000, "Zbývá 62:05"},
          Case{500'000, "Zbývá 00:00"}, Case{0, "Čekací doba vypršela"}, Case{-60'000'000, "Čekací doba vypršela"}}) {
        m.arrivalDeadline = now().plusMicroseconds(c.microsecondsLeft);
        EXPECT_EQ(arrivalTimeLabel(m), c.label) << c.microsecondsLeft;
    }
    // The deadline from the last case is still set, so this shows that a start time takes
    // precedence over it.
    m.startedAt = now();
    EXPECT_EQ(arrivalTimeLabel(m), "Čekání nebylo spuštěno") << "a started match waits for nobody";
}

TEST_F(Stations, CountdownAndConfirmationRefusalsChangeNothing) {
    auto t = create(eliminationSettings(4));
    const auto called = assignNext(t, t.stations[0]);
    const auto open = matchOf(t, "R1M2");
    // Takes either engine function, since both expect the tournament and a match.
    auto expectRefused = [&](auto operation, const TournamentMatch& match, const char* message) {
        const auto before = t.encode();
        try {
            operation(t, match);
            ADD_FAILURE() << "accepted";
        } catch (const StateError& e) {
            EXPECT_STREQ(e.what(), message);
        }
        EXPECT_EQ(t.encode(), before);
    };
    // The called match is already playing as well, so this message shows that the waiting period
    // is checked before the state of the match.
    expectRefused(startArrivalCountdown, called, "Čekací doba není u tohoto turnaje zapnutá.");
    // Switches the waiting period on afterwards, so that the refusals below come from the match
    // itself: one was never called, the other has already started.
    t.waitingPeriodMinutes = 3;
    expectRefused(startArrivalCountdown, open, "Zápas není nasazen na hrací stanoviště.");
    expectRefused(startArrivalCountdown, called, "Zápas už byl zahájen.");
    expectRefused(confirmMatchStarted, open, "Zápas není nasazen na hrací stanoviště.");
}

TEST_F(Stations, ActiveParticipantsAreThoseWithSomethingLeftToPlay) {
    auto single = create(eliminationSettings(3));
    const auto r1 = matchOf(single, "R1M1");
    // The entrant with a bye in round 1 counts too, as their next match is still to come.
    EXPECT_EQ(activeParticipantIds(single).size(), 3u);
    win(single, "R1M1", 0);
    const auto active = activeParticipantIds(single);
    EXPECT_EQ(active.size(), 2u);
    // The id comes from a copy of the match taken before the result was entered.
    EXPECT_FALSE(active.contains(*r1.participantBId));

    auto drawn = create(eliminationSettings(4, 8, true));
    const auto first = drawn.matches[0];
    // Slot B wins, so A is out. With one participant of the other match disqualified, 4 - 2 = 2
    // remain, although the next round is not drawn yet.
    win(drawn, first.id, 1);
    drawn.participant(drawn.matches[1].participantAId)->disqualified = true;
    const auto drawnActive = activeParticipantIds(drawn);
    EXPECT_EQ(drawnActive.size(), 2u);
    EXPECT_FALSE(drawnActive.contains(*first.participantAId));

    auto swiss = create([] {
        auto s = settingsFor(TournamentSystem::swiss, 5);
        s.swissRounds = 2;
        return s;
    }());
    swiss.participants[4].disqualified = true;
    // A Swiss round knocks nobody out, so only the disqualified entrant is missing, and the one
    // with the bye still counts.
    EXPECT_EQ(activeParticipantIds(swiss).size(), 4u);

    // The completed flag decides by itself; the open final no longer keeps its participants
    // active.
    single.completed = true;
    EXPECT_TRUE(activeParticipantIds(single).empty());
}

}  // namespace
}  // namespace arvelo::test
