#pragma once

#include <string>

#include "model/enums.h"
#include "setup/wizard_state.h"

namespace arvelo {

// The summary card of the starting list: what the chosen system will play
// with this many participants, in the given language.
std::string summaryText(const WizardState& state, AppLanguage language);

}  // namespace arvelo
