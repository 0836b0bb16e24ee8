#pragma once
// Builders and advancing steps shared between the engine's units. Not part of
// the engine's public interface: screens never call these.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/create.h"
#include "model/domain.h"

namespace arvelo::TournamentEngine {

// --- common to every system (create.cpp) ---

// Class a first, then b, c, d; random order within a class from one generator.
std::vector<Participant> _rankedParticipants(const std::vector<Participant>& participants,
                                             std::int64_t seed);
// Stations "S1" ... "Sc", free, named after the sport.
std::vector<PlayingStation> _createStations(const std::string& sport, std::int64_t count);
// A tournament carrying the settings common to every system, with no matches.
// updatedAt is the current time.
Tournament _baseTournament(const CreateSettings& settings);

// --- single elimination (elimination.cpp) ---

// Seeded bracket with every round created and byes advanced.
Tournament _createSingleElimination(const CreateSettings& settings);
// First round of the new-draw-every-round variant.
Tournament _createRandomDrawElimination(const CreateSettings& settings);
// The match index is taken, not a reference: callers may append to matches.
void _feedWinner(Tournament& tournament, std::size_t matchIndex);
void _advanceByes(Tournament& tournament);
void _refreshReady(Tournament& tournament);
void _createNextRandomDrawRound(Tournament& tournament);

// --- double elimination (double_elimination.cpp) ---

// Throws ArgumentError for fewer than three participants.
Tournament _createDouble(const CreateSettings& settings);
// Puts a participant (or nobody) into a slot of a match and marks the slot
// settled. Does nothing when the id or the slot is absent; throws StateError
// when the match does not exist. Also routes playoff winners.
void _routeDouble(Tournament& tournament, const OptString& matchId, const OptInt& slot,
                  const OptString& participantId);
// Completes byes and marks matches ready whose inputs are all known.
void _refreshDouble(Tournament& tournament);

}  // namespace arvelo::TournamentEngine
