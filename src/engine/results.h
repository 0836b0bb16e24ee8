#pragma once
// Results: validating scores against the scoring rule, writing them into a
// match and advancing the tournament afterwards.

#include <cstdint>
#include <vector>

#include "model/domain.h"

namespace arvelo::TournamentEngine {

// The grand final's own rule when the single-match mode gives it one, else
// the tournament's rule.
const ScoringRule& effectiveScoringRule(const Tournament& tournament, const TournamentMatch& match);
// Draws are allowed in round robin, Swiss and the group stage only.
bool allowDraw(const Tournament& tournament, const TournamentMatch& match);

// Throw ArgumentError with the organiser's message.
void validateResult(const ScoringRule& rule, std::int64_t scoreA, std::int64_t scoreB, bool allowDraw);
void validateSetScores(const ScoringRule& rule, const std::vector<SetScore>& setScores);

// Validates and writes the result of the tournament's match with the id of
// `match`, frees its station and advances the tournament. `match` may be an
// element of tournament.matches. Throws ArgumentError or StateError and then
// leaves the tournament unchanged.
void enterResult(Tournament& tournament, const TournamentMatch& match, std::int64_t scoreA, std::int64_t scoreB,
                 const std::vector<SetScore>& setScores = {});

}  // namespace arvelo::TournamentEngine
