#pragma once
// What goes wrong at a venue: a no-show, a disqualification, a late arrival.

#include <cstdint>
#include <optional>
#include <string>

#include "model/domain.h"

namespace arvelo::TournamentEngine {

// Awards the match to `winnerId` as an ordinary result with the rule's
// winning score; `note` is stored trimmed, a blank note not at all.
void enterForfeit(Tournament& tournament, const TournamentMatch& match, const std::string& winnerId,
                  const std::optional<std::string>& note = std::nullopt);

// With `alsoPlayed` in round robin, Swiss and the group stage the participant's
// played matches become losses too. Open matches against them are awarded at
// once; open matches between two disqualified participants are settled too.
void disqualifyParticipant(Tournament& tournament, const std::string& participantId, const std::string& reason,
                           bool alsoPlayed);

// Late entry into a free first-round bye of an elimination bracket.
std::int64_t lateEntryCapacity(const Tournament& tournament);
// Why no late participant can be added now, or none when one can.
std::optional<std::string> lateEntryUnavailableReason(const Tournament& tournament);
std::optional<TournamentMatch> lateEntryTarget(const Tournament& tournament);
void addLateParticipant(Tournament& tournament, const Participant& participant);

}  // namespace arvelo::TournamentEngine
