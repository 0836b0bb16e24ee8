#pragma once

#include <string>

#include "setup/wizard_state.h"

namespace arvelo {

// The summary card of the starting list, in the current language: what the
// chosen system will play with this many participants, counted on the
// tournament the engine draws for them; or why it cannot draw one.
std::string summaryText(const WizardState& state);

}  // namespace arvelo
