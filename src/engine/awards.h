#pragma once
// The best-woman award of individual tournaments.

#include <optional>
#include <string>
#include <vector>

#include "model/domain.h"

namespace arvelo::TournamentEngine {

// The best-placed women of a completed tournament with the award; several
// when the result does not separate them. Never fails.
std::vector<Participant> bestWomanCandidates(const Tournament& tournament);

enum class TieTextForm {
    standalone,  // a value of its own: "Shoda – rozhodne pořadatel"
    inSentence,  // after "Nejlepší žena: ": "shoda – rozhodne pořadatel"
};

// What screens and exports show as the best woman, in the current language:
// the organiser's choice, else the only candidate's name, else the tie text.
// Nothing while there are no candidates.
std::optional<std::string> bestWomanText(const Tournament& tournament, TieTextForm form = TieTextForm::standalone);

}  // namespace arvelo::TournamentEngine
