/*
 * Plays a tournament to its end through random but repeatable engine calls and checks its state
 * along the way. simulationTournament draws the settings from a seed; simulate gives the result to
 * a Simulator, whose run moves a fake clock and takes one weighted action per step. Actions that
 * change the tournament end in checkInvariants, which compares it with what the previous check
 * remembered, so checks must follow the changes in order. A violated rule throws Broken, which run
 * turns into a failure text naming the last action. InvariantCheck applies the same checks to a
 * tournament that its caller plays.
 */
#include "simulation.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/tournament_engine.h"
#include "table_fixtures.h"

namespace arvelo::test {
namespace {

using namespace TournamentEngine;

// A type of its own lets InvariantCheck relabel violated rules and pass other exceptions through
// unchanged, while run catches both kinds as std::exception.
struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The source of random choices here: the same seed and the same sequence of calls give the same
// choices, so a run can be repeated. Adding or removing a draw shifts all later ones.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : random_(static_cast<std::int64_t>(seed)) {}
    std::int64_t below(std::int64_t bound) {
        return static_cast<std::int64_t>(random_.below(static_cast<std::uint64_t>(bound)));
    }
    // chance(30) is true for draws 0 to 29 out of 0 to 99. It uses up a draw even when the
    // percentage is 0.
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        // Needs a non-empty list, since the index is drawn below its size. The result refers into
        // that list, so callers copy it when they pass a temporary.
        return items[static_cast<std::size_t>(below(static_cast<std::int64_t>(items.size())))];
    }
    template <typename T>
    void shuffle(std::vector<T>& items) {
        random_.shuffle(items);
    }

private:
    DrawRandom random_;
};

// Picks one of five rule shapes. Case 0 keeps the default rule, and the last case is the one
// scored in sets, which randomResult handles apart from the others.
ScoringRule randomRule(Dice& dice) {
    ScoringRule rule;
    switch (dice.below(5)) {
        case 0:
            break;
        case 1:
            rule.mode = ScoringMode::firstToWins;
            rule.value = 3;
            break;
        case 2:
            rule.mode = ScoringMode::targetScore;
            rule.value = 21;
            break;
        case 3:
            rule.mode = ScoringMode::fixedTotal;
            rule.value = 10;
            break;
        default:
            rule.mode = ScoringMode::firstToWins;
            // Two won sets decide the match, so a third set is the deciding one and goes to 15
            // instead of 21.
            rule.value = 2;
            rule.detailMode = ScoreDetailMode::sets;
            rule.setTarget = 21;
            rule.decidingSetTarget = 15;
            rule.winByTwo = true;
            rule.setScoreCap = 30;
    }
    return rule;
}

// A power of two has a single bit set, so clearing the lowest one leaves zero: 8 & 7 is 0, but 6 &
// 5 is 4. Zero needs its own test because it would pass the mask.
bool isPowerOfTwo(std::int64_t value) { return value > 0 && (value & (value - 1)) == 0; }

struct Result {
    std::int64_t a = 0;
    std::int64_t b = 0;
    std::vector<SetScore> sets;
};

// Makes up a result that fits the given rule, so that the engine is expected to accept it. Draws
// are produced only where draws is set and the mode leaves room for one; a match in sets always
// has a winner.
Result randomResult(Dice& dice, const ScoringRule& rule, bool draws) {
    Result r;
    const bool aWins = dice.chance(50);
    const auto split = [&](std::int64_t winner, std::int64_t loser) {
        r.a = aWins ? winner : loser;
        r.b = aWins ? loser : winner;
    };
    if (rule.detailMode == ScoreDetailMode::sets) {
        std::int64_t won[2] = {0, 0};
        // Plays set by set until one side has the required number. aWins merely tilts each set 65
        // to 35 here, so the other side can still win the match.
        while (won[0] < rule.value && won[1] < rule.value) {
            const auto number = won[0] + won[1] + 1;
            // The deciding set is the last one possible: with value 2 that is set 2 * 2 - 1 = 3,
            // reached only at 1:1.
            const auto target =
                number == 2 * rule.value - 1 && rule.decidingSetTarget > 0 ? rule.decidingSetTarget : rule.setTarget;
            const int side = dice.chance(aWins ? 65 : 35) ? 0 : 1;
            // Keeps the loser at least two points behind, as winByTwo demands: 0 to 19 against 21,
            // or 0 to 13 against 15. No set goes past its target, so the cap of 30 is not reached.
            const auto loser = dice.below(target - 1);
            r.sets.push_back(side == 0 ? SetScore{target, loser} : SetScore{loser, target});
            ++won[side];
        }
        r.a = won[0];
        r.b = won[1];
        return r;
    }
    switch (rule.mode) {
        case ScoringMode::unrestricted:
            if (draws && dice.chance(20)) {
                r.a = r.b = dice.below(4);
            } else {
                // The winner gets 1 to 6 and the loser anything from 0 to one less, so the two
                // can't be equal.
                const auto winner = 1 + dice.below(6);
                split(winner, dice.below(winner));
            }
            return r;
        case ScoringMode::firstToWins:
        case ScoringMode::targetScore:
            split(rule.value, dice.below(rule.value));
            return r;
        case ScoringMode::fixedTotal:
            // An odd total can't be halved, so a draw needs an even one, such as 5:5 out of 10.
            if (draws && rule.value % 2 == 0 && dice.chance(20)) {
                r.a = r.b = rule.value / 2;
            } else {
                // Starts just above half and stops at the whole total: with 10 the winner gets 6
                // to 10 and the loser the remaining 4 to 0; with 5 the winner gets 3 to 5.
                const auto winner = rule.value / 2 + 1 + dice.below((rule.value + 1) / 2);
                split(winner, rule.value - winner);
            }
            return r;
    }
    return r;
}

// Holds its own copy of the tournament in one of two modes. Playing, it takes the actions itself
// and replaces the global clock; watching, it only receives new states and leaves the clock alone.
class Simulator {
public:
    // The changed seed keeps these dice off the sequence that simulationTournament draws when a
    // caller passes the same seed to both.
    Simulator(Tournament tournament, std::uint64_t seed) : t_(std::move(tournament)), dice_(seed ^ 0x5eed) {
#ifdef NDEBUG
        // Sets how many checks pass between two round trips: 32 participants give every 5th check
        // here and every 17th in the unoptimised branch.
        roundTripEvery_ = 1 + static_cast<std::int64_t>(t_.participants.size()) / 8;
#else
        // Unoptimised JSON reading is slow enough to dominate by far.
        roundTripEvery_ = 1 + static_cast<std::int64_t>(t_.participants.size()) / 2;
#endif
        // A fixed start makes the times reproducible, since the engine is handed clock_ instead of
        // the real time.
        clock_ = DateTime::fromParts(2025, 3, 14, 9, 0);
        // The clock is global and the lambda holds this, so two playing simulators must not
        // overlap and the object must stay where it is until the destructor puts the clock back.
        DateTime::setClock([this] { return clock_; });
    }
    // Watches a tournament that the caller plays and times itself.
    struct Watching {};
    Simulator(Tournament tournament, Watching) : t_(std::move(tournament)), dice_(0), ownsClock_(false) {
        // Must come before the first check, which would otherwise see the match count grow from 0.
        remaining_ = remainingMatchCount(t_);
        checkInvariants(false);
    }
    ~Simulator() {
        if (ownsClock_) DateTime::setClock({});
    }
    // A copy would leave the global clock reading the first object, and either destructor would
    // reset it for both.
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Takes the next state and compares it with the remembered one. mayGrow tells that the change
    // may add matches or take results back, which lifts the limits on remaining matches and on
    // kept places.
    void watch(Tournament tournament, bool mayGrow) {
        t_ = std::move(tournament);
        // A change that takes a result back (an undo) takes its places back too.
        if (mayGrow) placesShown_.clear();
        checkInvariants(mayGrow);
    }
    // Final checks that are not made after each change: a round trip in any case and the full
    // standings. A gapless order from place 1 is demanded only if the tournament is completed.
    void watchEnd(Tournament tournament) {
        t_ = std::move(tournament);
        checkRoundTrip();
        checkStandings();
    }

    SimulationResult run() {
        SimulationResult result;
        // A limit on steps that grows with the field, 960 for 8 participants, so a tournament that
        // never finishes becomes a failure rather than an endless loop.
        const auto bound = 60 * static_cast<std::int64_t>(t_.participants.size() + 8);
        try {
            remaining_ = remainingMatchCount(t_);
            checkInvariants(false);
            for (result.steps = 0; !t_.completed; ++result.steps) {
                if (result.steps > bound) throw Broken("no end after " + std::to_string(bound) + " steps");
                // Each step comes 1 to 120 seconds after the last, so countdowns can run on
                // between actions.
                clock_ = clock_.plusMicroseconds(1'000'000 * (1 + dice_.below(120)));
                if (!step()) throw Broken("stalled with nothing to do");
            }
            result.completed = t_.completed;
            result.disqualifiedPairs = disqualifiedPairs_;
            checkRoundTrip();
            checkStandings();
        } catch (const std::exception& e) {
            // The actions set lastAction_ before they call the engine, so the text names the call
            // that failed. Such a result keeps its completed and disqualifiedPairs defaults, as
            // the lines that fill them were skipped.
            std::ostringstream where;
            where << name(t_.system) << (t_.randomDrawEachRound ? " (new draw)" : "") << ", " << t_.participants.size()
                  << " participants, seed " << t_.seed << ", step " << result.steps << ", after " << lastAction_ << ": "
                  << e.what();
            result.failure = where.str();
        }
        return result;
    }

private:
    Tournament t_;
    Dice dice_;
    DateTime clock_;
    // Value of remainingMatchCount at the last check, the ceiling for the next one.
    std::int64_t remaining_ = 0;
    int disqualifications_ = 0;
    int pairDisqualifications_ = 0;
    // Counts matches settled with both sides disqualified, so a caller can tell whether a run met
    // that case at all.
    std::int64_t disqualifiedPairs_ = 0;
    // Matches completed when the invariants were last checked.
    std::set<std::string> completed_;
    int lateEntrants_ = 0;
    // Participant id -> the place label standings gave at the last check.
    std::map<std::string, std::string> placesShown_;
    // The starting value labels a failure in the first check, before any step has been taken.
    std::string lastAction_ = "creation";
    std::int64_t checks_ = 0;
    std::int64_t roundTripEvery_ = 1;
    bool ownsClock_ = true;

    // One random action among those possible now; false when none is.
    bool step() {
        // Each possible action is paired with a weight, and an action is listed only when its own
        // precondition holds, so that most of them can pick from their lists without testing for
        // emptiness.
        std::vector<std::pair<int, void (Simulator::*)()>> actions;
        const auto playable = playableMatches(t_);
        const bool freeStation = std::any_of(t_.stations.begin(), t_.stations.end(),
                                             [](const auto& s) { return s.status == StationStatus::free; });
        if (freeStation && !playable.empty()) actions.push_back({30, &Simulator::callMatch});
        if (!playing(false).empty()) actions.push_back({20, &Simulator::handleArrival});
        if (!playing(true).empty()) actions.push_back({40, &Simulator::enterOneResult});
        if (manualPlayoffDue()) actions.push_back({10, &Simulator::seedPlayoff});
        if (!unavailable().empty()) actions.push_back({10, &Simulator::makeAvailable});
        if (!unpaid().empty()) actions.push_back({10, &Simulator::payFee});
        // Has to stand before the optional actions below. The refused result is always added, so
        // after it the list could never be empty and a stall would go unnoticed.
        if (actions.empty()) return false;
        // Disruptions carry low weights and are capped, at two single and three paired
        // disqualifications and three late entrants per run.
        if (disqualifications_ < 2) actions.push_back({1, &Simulator::disqualify});
        if (pairDisqualifications_ < 3 && !openPairs().empty()) actions.push_back({2, &Simulator::disqualifyPair});
        if (unavailable().empty()) actions.push_back({2, &Simulator::makeUnavailable});
        if (lateEntrants_ < 3 && lateEntryCapacity(t_) > 0) actions.push_back({3, &Simulator::addLate});
        actions.push_back({2, &Simulator::tryRefusedResult});
        int total = 0;
        for (const auto& a : actions) total += a.first;
        // Walks down the weights: with 30, 20 and 40 a roll of 35 fails the first, becomes 5 and
        // picks the second. The roll is below the total, so one action is always hit.
        auto roll = dice_.below(total);
        for (const auto& [weight, action] : actions) {
            if (roll < weight) {
                (this->*action)();
                break;
            }
            roll -= weight;
        }
        return true;
    }

    // Splits the matches in play by startedAt: those without it wait for arrival, those with it
    // wait for a result. Returning ids keeps the list usable when an engine call changes
    // t_.matches.
    std::vector<std::string> playing(bool started) const {
        std::vector<std::string> ids;
        for (const auto& m : t_.matches) {
            if (m.status == MatchStatus::playing && m.startedAt.has_value() == started) ids.push_back(m.id);
        }
        return ids;
    }
    // Leaves out the disqualified, so a flag that stays set on one of them neither counts as
    // possible progress nor blocks makeUnavailable.
    std::vector<std::string> unavailable() const {
        std::vector<std::string> ids;
        for (const auto& p : t_.participants) {
            if (p.temporarilyUnavailable && !p.disqualified) ids.push_back(p.id);
        }
        return ids;
    }
    std::vector<std::string> unpaid() const {
        std::vector<std::string> ids;
        if (!t_.hasEntryFee) return ids;
        for (const auto& p : t_.participants) {
            if (!p.entryFeePaid) ids.push_back(p.id);
        }
        return ids;
    }
    // True only between the last group result and the first playoff match, so the seeding is
    // offered once and disappears as soon as it has been done.
    bool manualPlayoffDue() const {
        if (t_.system != TournamentSystem::groupsPlayoff || !t_.manualPlayoffSeeding) return false;
        for (const auto& m : t_.matches) {
            if (m.stage == TournamentStage::playoff) return false;
            if (m.stage == TournamentStage::group && m.status != MatchStatus::completed) return false;
        }
        return true;
    }
    // A lookup that finds nobody counts as not out, which matters for matches without a winner.
    bool isOut(const OptString& id) const {
        const auto* p = t_.participant(id);
        return p != nullptr && p->disqualified;
    }
    // Open matches of two participants still in play.
    std::vector<std::string> openPairs() const {
        std::vector<std::string> ids;
        for (const auto& m : t_.matches) {
            if (m.status != MatchStatus::completed && m.participantAId && m.participantBId &&
                !isOut(m.participantAId) && !isOut(m.participantBId)) {
                ids.push_back(m.id);
            }
        }
        return ids;
    }
    // Tells points tables from brackets. In groupsPlayoff the group stage is a table while the
    // playoff is a bracket, so the stage decides there.
    bool countsInATable(const TournamentMatch& m) const {
        return t_.system == TournamentSystem::roundRobin || t_.system == TournamentSystem::swiss ||
               (t_.system == TournamentSystem::groupsPlayoff && m.stage == TournamentStage::group);
    }

    void callMatch() {
        std::vector<const PlayingStation*> free;
        for (const auto& s : t_.stations) {
            if (s.status == StationStatus::free) free.push_back(&s);
        }
        // Copied, as is the playable list below, because assignNext changes the tournament they
        // are taken from.
        const auto station = *dice_.pick(free);
        const auto playable = playableMatches(t_);
        std::optional<TournamentMatch> selected;
        if (dice_.chance(30)) selected = dice_.pick(playable);
        lastAction_ = "calling " + (selected ? selected->id : std::string("the next match")) + " to " + station.id;
        const auto called = assignNext(t_, station, selected);
        // Without a chosen match the engine must take the first one that was playable before the
        // call.
        expect(called.id == (selected ? selected->id : playable.front().id), "called another match");
        checkInvariants(false);
    }

    void handleArrival() {
        const auto id = dice_.pick(playing(false));
        // A copy of the match as it was before the engine call; later checks look it up again by
        // id.
        const auto match = *t_.match(id);
        // Three ways on: a countdown starts only if there is a waiting period and none is running
        // yet, a running one may end in a forfeit, and otherwise the start is confirmed.
        if (t_.waitingPeriodMinutes >= 1 && !match.arrivalDeadline && dice_.chance(60)) {
            lastAction_ = "starting the countdown of " + id;
            startArrivalCountdown(t_, match);
        } else if (match.arrivalDeadline && dice_.chance(30)) {
            // Jumps exactly to the deadline, so the check below also demands that this very
            // instant counts as expired.
            clock_ = *match.arrivalDeadline;
            expect(arrivalTimeExpired(*t_.match(id)), "the deadline passed but the countdown runs");
            lastAction_ = "no-show forfeit of " + id;
            enterForfeit(t_, match, *match.slot(static_cast<int>(dice_.below(2))), "Nedostavil se v čekací době.");
        } else {
            lastAction_ = "confirming the start of " + id;
            confirmMatchStarted(t_, match);
        }
        checkInvariants(false);
    }

    void enterOneResult() {
        const auto id = dice_.pick(playing(true));
        const auto match = *t_.match(id);
        if (dice_.chance(5)) {
            lastAction_ = "forfeit of " + id;
            enterForfeit(t_, match, *match.slot(static_cast<int>(dice_.below(2))));
        } else {
            // Asks the engine for the rule and the draw permission of this particular match, since
            // a final may be played under a rule of its own.
            const auto r = randomResult(dice_, effectiveScoringRule(t_, match), allowDraw(t_, match));
            lastAction_ = "result " + std::to_string(r.a) + ":" + std::to_string(r.b) + " of " + id;
            enterResult(t_, match, r.a, r.b, r.sets);
        }
        // Looked up again, because match is the copy from before the result. The decided match
        // must also have given up its station.
        const auto& decided = *t_.match(id);
        expect(decided.status == MatchStatus::completed && !decided.stationId, "result left the match open");
        checkInvariants(false);
    }

    // A refused result must leave the tournament byte for byte as it was.
    void tryRefusedResult() {
        std::vector<std::string> open;
        for (const auto& m : t_.matches) {
            if (m.status != MatchStatus::completed) open.push_back(m.id);
        }
        // With nothing open the step passes without an action, which still counts towards the step
        // limit.
        if (open.empty()) return;
        const auto match = *t_.match(dice_.pick(open));
        lastAction_ = "refused result of " + match.id;
        // The encoded text is the yardstick, so a change in any written field shows, even one made
        // before the engine threw.
        const auto before = t_.encode();
        const auto& rule = effectiveScoringRule(t_, match);
        bool refused = false;
        try {
            // Picks one of three invalid calls: a plausible score for a match that still lacks a
            // side, a negative score, or a forfeit by an unknown id.
            if (!match.participantAId || !match.participantBId) {
                enterResult(t_, match, 1, 0, randomResult(dice_, rule, false).sets);
            } else if (dice_.chance(50)) {
                enterResult(t_, match, -1, 2);
            } else {
                enterForfeit(t_, match, "not-a-participant");
            }
        } catch (const EngineError&) {
            // Only EngineError counts as a refusal; an unrelated exception passes on and fails the
            // run.
            refused = true;
        }
        expect(refused, "an invalid result was accepted");
        expect(t_.encode() == before, "a refused result changed the tournament");
    }

    void seedPlayoff() {
        auto order = playoffQualifierIds(t_);
        // Shuffling tries seedings other than the engine's own order. The new playoff matches
        // raise the remaining count, hence mayGrow below.
        dice_.shuffle(order);
        lastAction_ = "seeding the playoff by hand";
        createManualPlayoff(t_, order);
        checkInvariants(true);
    }

    void makeUnavailable() {
        std::vector<std::string> candidates;
        for (const auto& p : t_.participants) {
            if (!p.disqualified) candidates.push_back(p.id);
        }
        if (candidates.empty()) return;
        const auto id = dice_.pick(candidates);
        lastAction_ = "making " + id + " unavailable";
        // Set straight on the participant, with no engine call. As step offers this only while
        // nobody is unavailable, one is held back at a time until makeAvailable lifts it.
        t_.participant(id)->temporarilyUnavailable = true;
        checkInvariants(false);
    }

    void makeAvailable() {
        const auto id = dice_.pick(unavailable());
        lastAction_ = "making " + id + " available";
        t_.participant(id)->temporarilyUnavailable = false;
        checkInvariants(false);
    }

    void payFee() {
        const auto id = dice_.pick(unpaid());
        lastAction_ = "paying the fee of " + id;
        // Each payment removes one id from unpaid, so this action runs out and can't keep a
        // stalled run going forever.
        t_.participant(id)->entryFeePaid = true;
        checkInvariants(false);
    }

    void disqualify() {
        const auto active = activeParticipantIds(t_);
        if (active.empty()) return;
        // Copied into a vector because pick needs indexed access.
        const auto id = dice_.pick(std::vector<std::string>(active.begin(), active.end()));
        const bool alsoPlayed = dice_.chance(50);
        lastAction_ = "disqualifying " + id + (alsoPlayed ? " with played matches" : "");
        ++disqualifications_;
        disqualifyParticipant(t_, id, " Nesportovní chování ", alsoPlayed);
        expect(t_.participant(id)->disqualified, "not disqualified");
        checkInvariants(false);
    }

    // Both sides of one open match, one after the other: they may meet again
    // later (the losers' side, a new draw, a Swiss round, the playoff).
    void disqualifyPair() {
        // Copied, because the first disqualification may already decide this match and change it
        // in the tournament.
        const auto match = *t_.match(dice_.pick(openPairs()));
        ++pairDisqualifications_;
        for (const auto& id : {*match.participantAId, *match.participantBId}) {
            const bool alsoPlayed = dice_.chance(50);
            lastAction_ = "disqualifying " + id + " of " + match.id + (alsoPlayed ? " with played matches" : "");
            disqualifyParticipant(t_, id, dice_.chance(50) ? "Podvod" : "Odstoupil", alsoPlayed);
            expect(t_.participant(id)->disqualified, "not disqualified");
            // Checked after each of the two, so the state with only one side out is tested as
            // well.
            checkInvariants(false);
        }
    }

    void addLate() {
        const auto before = t_.encode();
        Participant duplicate;
        duplicate.id = "late-duplicate";
        // The same name padded with spaces, so the comparison has to ignore them to refuse it.
        duplicate.name = " " + t_.participants.front().name + " ";
        bool refused = false;
        try {
            addLateParticipant(t_, duplicate);
        } catch (const ArgumentError&) {
            refused = true;
        }
        expect(refused && t_.encode() == before, "a duplicate late name was accepted");

        Participant late;
        late.id = "late-" + std::to_string(++lateEntrants_);
        late.name = "Opozdilec " + std::to_string(lateEntrants_);
        // With a fee about half of the late entrants arrive unpaid, which gives payFee something
        // to do.
        late.entryFeePaid = !t_.hasEntryFee || dice_.chance(50);
        lastAction_ = "adding " + late.id;
        addLateParticipant(t_, late);
        // A new entrant changes the field, and with it the places of a round.
        placesShown_.clear();
        checkInvariants(true);
    }

    void expect(bool condition, const std::string& what) const {
        if (!condition) throw Broken(what);
    }

    // Compares matches, participants and stations with each other first, then the state with the
    // previous check. It also stores the new state for next time, so leaving out a check after a
    // change blames that change on a later action.
    void checkInvariants(bool mayGrow) {
        // Reading the document back dominates the cost of a step, so large
        // tournaments do it on every few steps; the end state always does.
        if (++checks_ % roundTripEvery_ == 0 || t_.completed) checkRoundTrip();

        std::set<std::string> ids;
        for (const auto& p : t_.participants) expect(ids.insert(p.id).second, "participant listed twice: " + p.id);
        std::set<std::string> busy;
        // Station id to the match that claims it. The loop over stations confirms and removes each
        // claim, so whatever is left names a station that isn't in the list.
        std::map<std::string, std::string> onStation;
        for (const auto& m : t_.matches) {
            for (const auto& id : {m.participantAId, m.participantBId, m.winnerId}) {
                expect(!id || ids.contains(*id), m.id + " names an unknown participant");
            }
            if (m.status == MatchStatus::completed && m.winnerId) {
                expect(m.winnerId == m.participantAId || m.winnerId == m.participantBId,
                       m.id + ": winner is no participant");
            }
            // A match that waits or is over must have released its station, and its participants
            // are free to play elsewhere.
            if (m.status != MatchStatus::playing) {
                expect(!m.stationId, m.id + " holds a station without playing");
                continue;
            }
            for (const auto& id : {m.participantAId, m.participantBId}) {
                expect(id && busy.insert(*id).second, *id + " plays two matches at once");
            }
            expect(m.stationId.has_value(), m.id + " plays on no station");
            expect(onStation.emplace(*m.stationId, m.id).second, "two matches on " + *m.stationId);
        }
        for (const auto& s : t_.stations) {
            const auto at = onStation.find(s.id);
            if (at == onStation.end()) {
                expect(s.status == StationStatus::free && !s.matchId, s.id + " is taken without a match");
            } else {
                expect(s.status == StationStatus::occupied && s.matchId == at->second,
                       s.id + " disagrees with its match");
                onStation.erase(at);
            }
        }
        expect(onStation.empty(), "a match plays on a station that does not exist");
        checkNewlyCompleted();
        checkPlacesKept();

        const auto remaining = remainingMatchCount(t_);
        // The last group result can bring the playoff into being without a manual step, so in this
        // system growth is accepted once playoff matches exist.
        const bool playoffAppeared = t_.system == TournamentSystem::groupsPlayoff && remaining > remaining_ &&
                                     std::any_of(t_.matches.begin(), t_.matches.end(),
                                                 [](const auto& m) { return m.stage == TournamentStage::playoff; });
        expect(remaining <= remaining_ || mayGrow || playoffAppeared,
               "remaining matches grew from " + std::to_string(remaining_) + " to " + std::to_string(remaining));
        if (t_.completed) expect(remaining == 0, "a completed tournament has matches remaining");
        // Stored only after the comparison, as the ceiling for the next check.
        remaining_ = remaining;
    }

    // Matches decided since the last check: one still in play never loses to
    // a disqualified participant, and two disqualified ones are settled by
    // the engine, in a table as a loss for both, in a bracket by carrying A on.
    void checkNewlyCompleted() {
        // Collected afresh each time, so a match reopened by an undo counts as new when it is
        // decided again.
        std::set<std::string> completed;
        for (const auto& m : t_.matches) {
            if (m.status != MatchStatus::completed) continue;
            completed.insert(m.id);
            // Older results are left alone because a win may stand after its winner is
            // disqualified later. A bye has no opponent to judge.
            if (completed_.contains(m.id) || !m.participantAId || !m.participantBId) continue;
            const bool aOut = isOut(m.participantAId);
            const bool bOut = isOut(m.participantBId);
            // Exactly one side is out: the winner must not be that side, though having no winner
            // is accepted.
            if (aOut != bOut) {
                expect(!isOut(m.winnerId), m.id + " was won by the disqualified side");
                continue;
            }
            if (!aOut) continue;
            ++disqualifiedPairs_;
            expect(m.resultType == MatchResultType::disqualification, m.id + ": two disqualified, another result type");
            // A table needs nobody to go through, so both lose without a score. A bracket slot
            // must be filled, so A advances even though disqualified.
            if (countsInATable(m)) {
                expect(!m.scoreA && !m.scoreB && !m.winnerId, m.id + ": two disqualified, yet a score or a winner");
            } else {
                expect(m.scoreA && m.winnerId == m.participantAId, m.id + ": two disqualified, A not carried on");
            }
        }
        completed_ = std::move(completed);
    }

    // A knockout place once shown is certain: it stays to the end, whatever is
    // played. A points table's order follows every result instead.
    void checkPlacesKept() {
        if (t_.system == TournamentSystem::roundRobin || t_.system == TournamentSystem::swiss) return;
        std::map<std::string, std::string> places;
        for (const auto& row : standings(t_))
            if (row.participantId) places[*row.participantId] = row.label();
        // Labels seen before must be present and unchanged; places that appear for the first time
        // are accepted and remembered.
        for (const auto& [id, label] : placesShown_) {
            const auto now = places.find(id);
            expect(now != places.end() && now->second == label,
                   id + " was placed " + label + ", now " + (now == places.end() ? "nowhere" : now->second));
        }
        placesShown_ = std::move(places);
    }

    void checkRoundTrip() const {
        const auto text = t_.encode();
        const auto back = Tournament::decode(text);
        // Equal objects show that no compared field was lost, equal texts that a second save
        // writes the same document.
        expect(back == t_ && back.encode() == text, "the document does not read back as the same tournament");
    }

    void checkStandings() {
        const auto rows = standings(t_);
        std::set<std::string> seen;
        const auto count = static_cast<std::int64_t>(t_.participants.size());
        // Takes one block of rows with the same placeFrom at a time. Places 5 to 8 must hold 8 - 5
        // + 1 = 4 rows, and j moves at least once, so the loop goes forward.
        for (std::size_t i = 0; i < rows.size();) {
            const auto from = rows[i].placeFrom;
            const auto to = rows[i].placeTo;
            std::size_t j = i;
            while (j < rows.size() && rows[j].placeFrom == from) {
                expect(rows[j].placeTo == to, "one range with two ends");
                expect(!rows[j].participantId || seen.insert(*rows[j].participantId).second, "placed twice");
                ++j;
            }
            expect(1 <= from && from <= to && to <= count, "place outside 1 to the participant count");
            expect(static_cast<std::int64_t>(j - i) == to - from + 1,
                   "range " + rows[i].label() + " holds " + std::to_string(j - i) + " rows");
            if (i > 0) expect(rows[i - 1].placeTo < from, "ranges overlap");
            // Only a completed tournament must fill every place from 1 without a gap; before that,
            // undecided places may be absent.
            if (t_.completed && i == 0) expect(from == 1, "the final order does not start at 1.");
            if (t_.completed && i > 0) expect(rows[i - 1].placeTo + 1 == from, "the final order has a gap");
            i = j;
        }
    }
};

}  // namespace

// Builds the whole setup from the arguments, so the same four give the same tournament. Settings
// are drawn for all systems, including those the chosen one has no use for.
Tournament simulationTournament(TournamentSystem system, bool randomDraw, int participants, std::uint64_t seed) {
    Dice dice(seed);
    // Maps the seed into 100000 to 999999: 7 becomes 100007, and so does 900007, though the dice
    // still differ between the two.
    auto settings = settingsFor(system, participants, static_cast<std::int64_t>(seed % 900000 + 100000));
    for (auto& p : settings.participants) p.strengthClass = static_cast<StrengthClass>(dice.below(4));
    settings.randomDrawEachRound = randomDraw;
    settings.scoringRule = randomRule(dice);
    settings.stationCount = 1 + dice.below(4);
    settings.grandFinalMode = dice.chance(50) ? GrandFinalMode::resetIfLoserWins : GrandFinalMode::singleMatchCustom;
    if (settings.grandFinalMode == GrandFinalMode::singleMatchCustom && dice.chance(50)) {
        settings.grandFinalScoringRule = ScoringRule{ScoringMode::firstToWins, 4};
    }
    // From 1 round up to the number of participants, but no more than 12.
    settings.swissRounds = 1 + dice.below(std::min(12, participants));
    // Groups of at most 16 where the count allows: a group of 32 plays 496
    // matches, which would dominate the run without showing anything new.
    std::vector<std::pair<int, int>> groupings;
    // The limit of 64 is tried only if 16 yields nothing.
    for (const int largestGroup : {16, 64}) {
        for (int groups = 2; groups <= 8 && 2 * groups <= participants; ++groups) {
            // Rounds up to the size of the largest group: 40 participants in 2 groups make 20, too
            // many for the first pass, while 4 groups make 10.
            if ((participants + groups - 1) / groups > largestGroup) continue;
            for (int advance = 1; advance * groups <= participants; ++advance) {
                // The playoff bracket must be full, so groups times advance has to be a power of
                // two. That leaves 2, 4 or 8 groups; 4 groups of 10 allow 1, 2, 4 or 8 to advance.
                if (isPowerOfTwo(advance * groups)) groupings.push_back({groups, advance});
            }
        }
        if (!groupings.empty()) break;
    }
    // Fewer than 4 participants, or more than 8 * 64 = 512, give no grouping and the values from
    // settingsFor stay.
    if (!groupings.empty()) {
        const auto [groups, advance] = dice.pick(groupings);
        settings.groupCount = groups;
        settings.advancePerGroup = advance;
    }
    settings.manualPlayoffSeeding = dice.chance(30);
    auto t = TournamentEngine::create(settings);
    t.waitingPeriodMinutes = dice.chance(40) ? 5 : 0;
    t.hasEntryFee = dice.chance(20);
    // About one in five starts unpaid when there is a fee; without one everybody counts as paid.
    for (auto& p : t.participants) p.entryFeePaid = !t.hasEntryFee || dice.chance(80);
    return t;
}

SimulationResult simulate(Tournament tournament, std::uint64_t seed) {
    // The temporary Simulator lives until run has returned, and its destructor then gives the
    // clock back.
    return Simulator(std::move(tournament), seed).run();
}

// Keeps Simulator, which is local to this file, out of the class declaration. The first check
// already runs while this is constructed.
struct InvariantCheck::Watch {
    explicit Watch(const Tournament& created) : simulator(created, Simulator::Watching{}) {}
    Simulator simulator;
};

InvariantCheck::InvariantCheck(const Tournament& created) {
    try {
        watch_ = std::make_unique<Watch>(created);
    } catch (const Broken& e) {
        // Callers can't name Broken, so it leaves as a plain runtime_error with the moment of
        // failure put in front.
        throw std::runtime_error("after creation: " + std::string(e.what()));
    }
}

// Defined here because destroying the unique_ptr needs the complete Watch type.
InvariantCheck::~InvariantCheck() = default;

// Call once after each change, in order, as each state is compared with the one before. The change
// text only labels the error; mayGrow has the meaning it has in watch.
void InvariantCheck::after(const Tournament& tournament, const std::string& change, bool mayGrow) {
    try {
        watch_->simulator.watch(tournament, mayGrow);
    } catch (const Broken& e) {
        throw std::runtime_error("after " + change + ": " + e.what());
    }
}

void InvariantCheck::atEnd(const Tournament& tournament) {
    try {
        watch_->simulator.watchEnd(tournament);
    } catch (const Broken& e) {
        throw std::runtime_error("at the end: " + std::string(e.what()));
    }
}

}  // namespace arvelo::test
