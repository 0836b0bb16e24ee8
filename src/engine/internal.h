#pragma once
// Builders and advancing steps shared between the engine's units. Not part of
// the engine's public interface: screens never call these.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/create.h"
#include "model/domain.h"

namespace arvelo::TournamentEngine {

// --- common to every system (create.cpp) ---

// Class a first, then b, c, d; random order within a class from one generator.
std::vector<Participant> rankedParticipants(const std::vector<Participant>& participants, std::int64_t seed);
// Stations "S1" ... "Sc", free, named after the sport.
std::vector<PlayingStation> createStations(const std::string& sport, std::int64_t count);
// A tournament carrying the settings common to every system, with no matches.
// updatedAt is the current time.
Tournament baseTournament(const CreateSettings& settings);

// --- single elimination (elimination.cpp) ---

// Seeded bracket with every round created and byes advanced.
Tournament createSingleElimination(const CreateSettings& settings);
// First round of the new-draw-every-round variant.
Tournament createRandomDrawElimination(const CreateSettings& settings);
// The match index is taken, not a reference: callers may append to matches.
void feedWinner(Tournament& tournament, std::size_t matchIndex);
void advanceByes(Tournament& tournament);
void refreshReady(Tournament& tournament);
void createNextRandomDrawRound(Tournament& tournament);

// --- disqualifications (forfeits.cpp, results.cpp) ---

// Who enters a result. After the organiser's, the open matches of disqualified
// participants are resolved; the resolution's own forfeits leave that to the
// loop that enters them.
enum class ResultSource { organiser, disqualificationResolution };
void enterResult(Tournament& tournament, const TournamentMatch& match, std::int64_t scoreA, std::int64_t scoreB,
                 const std::vector<SetScore>& setScores, ResultSource source);
void enterForfeit(Tournament& tournament, const TournamentMatch& match, const std::string& winnerId,
                  const std::optional<std::string>& note, ResultSource source);

// Awards every open match between a disqualified participant and one still in
// play to the latter, and settles matches in which both are disqualified.
// Nothing to do, and no match looked at, while nobody is disqualified.
void autoResolveDisqualifications(Tournament& tournament);
// Completes a points-table match without a score or a winner, a loss for both
// sides, frees its station and advances the tournament as a result would.
void completeAsDoubleLoss(Tournament& tournament, const std::string& matchId, const std::string& note);

// --- double elimination (double_elimination.cpp) ---

// Throws ArgumentError for fewer than three participants.
Tournament createDouble(const CreateSettings& settings);
// Puts a participant (or nobody) into a slot of a match and marks the slot
// settled. Does nothing when the id or the slot is absent; throws StateError
// when the match does not exist. Also routes playoff winners.
void routeDouble(Tournament& tournament, const OptString& matchId, const OptInt& slot, const OptString& participantId);
// Completes byes and marks matches ready whose inputs are all known.
void refreshDouble(Tournament& tournament);

// --- round robin and groups (round_robin.cpp, groups.cpp) ---

// One pairing of the circle schedule: A and B by id, k counted from 1 within the round.
struct CirclePairing {
    std::int64_t round = 0;
    std::int64_t number = 0;
    std::string a;
    std::string b;
};
// Everybody meets everybody once; an odd list gives each member one round off.
std::vector<CirclePairing> circleSchedule(const std::vector<std::string>& ids);
// Throws ArgumentError above 15 participants.
Tournament createRoundRobin(const CreateSettings& settings);
// Throws ArgumentError for an impossible group count or advancing total.
Tournament createGroupsPlayoff(const CreateSettings& settings);
// Points table of the given participants over the given matches, best first.
// The pointers are only read during the call.
std::vector<RoundRobinStanding> pointsTable(const Tournament& tournament, const std::set<std::string>& participantIds,
                                            const std::vector<const TournamentMatch*>& matches, bool withBuchholz);

// --- Swiss (swiss.cpp) ---

// Throws ArgumentError for a round count outside 1 ... 12.
Tournament createSwiss(const CreateSettings& settings);
// Pairs round `round` from the current table and appends its matches.
void addSwissRound(Tournament& tournament, std::int64_t round);
// The upper half of the ranking meets the lower half.
std::vector<Participant> seededPairOrder(const std::vector<Participant>& participants, std::int64_t seed);
// "x|y" with the smaller id first, whichever of them played as A.
std::string swissMetKey(const std::string& x, const std::string& y);
using SwissPairs = std::vector<std::pair<std::string, std::string>>;
// The first rematch-free pairing in depth-first order (first id, partners in
// list order), or nothing when every pairing has a rematch.
std::optional<SwissPairs> swissPairs(const std::vector<std::string>& ids, const std::set<std::string>& met);

// --- playoff after groups (playoff.cpp) ---

// Automatic seeding: group winners meet the weakest qualifiers of other groups.
void createPlayoff(Tournament& tournament);
// Consecutive ids of `order` meet in round 1; later rounds wait for winners.
void createPlayoffFromOrder(Tournament& tournament, const std::vector<std::string>& order);

// --- places of knockout losers (knockout_places.cpp) ---

struct PlaceRange {
    std::int64_t from = 0;
    std::int64_t to = 0;
};
// Whether losing the match puts its loser out: any match of single
// elimination, the losers' side of double elimination, the playoff after groups.
bool eliminates(const Tournament& tournament, const TournamentMatch& match);
// The places the losers of each round of those matches share, by round: the
// range of the whole round, however few of its matches have been played.
std::map<std::int64_t, PlaceRange> roundPlaces(const Tournament& tournament);

// --- standings (standings.cpp) ---

std::vector<StandingEntry> partialStandings(const Tournament& tournament);
// B when the winner is A, otherwise A: a bye has no loser.
OptString loserOf(const TournamentMatch& match);

}  // namespace arvelo::TournamentEngine
