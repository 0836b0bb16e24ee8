#pragma once
// An undo step stores what changed, not a second copy of the document: a JSON
// Patch (RFC 6902) that turns the document saved after a change back into the
// one saved before it. Applied to the newer document it gives the older one
// exactly, key order included, so that its text is byte for byte the text
// that was stored.

#include <optional>
#include <string>
#include <string_view>

#include "model/records.h"

namespace arvelo {

// The patch text that turns `next` into `previous`. Objects whose keys differ
// are replaced whole, because a patch can only add a key at the end.
std::string undoStep(const Json& next, const Json& previous);
// The same for two records whose stored texts are their own encodings, without
// building the trees of the elements that are equal: what every save does.
std::string undoStep(const Tournament& next, const Tournament& previous);

// A step that gives `previous` whatever it is applied to: for a step whose
// newer document cannot be read, and for a stored document that is no JSON
// at all, which then stays as unreadable as it was (as a JSON string).
std::string wholeUndoStep(const Json& previous);
std::string wholeUndoStep(std::string_view unreadable);

// The older document, or nothing when the step does not fit `next` or is no
// patch at all.
std::optional<Json> applyUndoStep(const Json& next, std::string_view step);

// The document tree of a stored text as it is written, keys in their order;
// nothing when the text is not JSON.
std::optional<Json> parseDocument(std::string_view text);

}  // namespace arvelo
