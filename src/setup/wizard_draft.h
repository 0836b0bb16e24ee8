#pragma once
// The wizard's draft and the remembered starting list as JSON documents
// (stored as StoredObject::newTournament and lastStartingList). Reading is lenient: a member that
// is missing or of the wrong type keeps the value the wizard already has, and
// nothing in a damaged document can make reading fail.

#include <set>
#include <string>

#include "model/records.h"
#include "setup/wizard_state.h"

namespace arvelo {

Json draftDocument(const WizardState& state);

// Restores the draft over `state` (which holds the defaults and this
// session's seeds). Only players of the registry are taken; pairs are kept
// only when they split the restored selection exactly.
void restoreDraft(WizardState& state, const Json& draft, const std::set<std::string>& registered);

// The selection in order and every remembered strength class.
Json lastStartingListDocument(const StartingList& list);
void applyLastStartingList(WizardState& state, const Json& document, const std::set<std::string>& registered);

}  // namespace arvelo
