#pragma once
// Turns the wizard's state into the new tournament: the participants of the
// starting list and every setting, drawn by the engine.

#include <optional>
#include <string>
#include <vector>

#include "engine/create.h"
#include "model/records.h"
#include "setup/wizard_state.h"
#include "storage/player.h"

namespace arvelo {

// The checks before anything is built: the Czech message, or nothing.
std::optional<std::string> creationRefusal(const WizardState& state);

// Participants in starting-list order, each with a new identifier.
std::vector<Participant> buildParticipants(const WizardState& state, const std::vector<Player>& registry);

// What the engine is given to draw the tournament of these participants.
CreateSettings createSettings(const WizardState& state, std::vector<Participant> participants);

// The drawn tournament. Throws the engine's ArgumentError when the settings
// cannot make one.
Tournament buildTournament(const WizardState& state, const std::vector<Player>& registry);

}  // namespace arvelo
