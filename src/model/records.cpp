/*
 * Looks up a tournament's records by id with a linear search shared by the const and mutable
 * accessors, and works out the round count and the text of a standings place.
 */
#include "model/records.h"

#include <algorithm>

namespace arvelo {
namespace {

// The return type follows the list: a const list gives a pointer to const, so one template serves
// both kinds of accessor.
template <typename List>
auto findById(List& list, const OptString& id) -> decltype(&list.front()) {
    if (!id) return nullptr;
    for (auto& item : list)
        if (item.id == *id) return &item;
    return nullptr;
}

}  // namespace

std::int64_t Tournament::rounds() const {
    std::int64_t result = 0;
    for (const auto& m : matches) result = std::max(result, m.round);
    return result;
}

const Participant* Tournament::participant(const OptString& id) const { return findById(participants, id); }
Participant* Tournament::participant(const OptString& id) { return findById(participants, id); }
const TournamentMatch* Tournament::match(const OptString& id) const { return findById(matches, id); }
TournamentMatch* Tournament::match(const OptString& id) { return findById(matches, id); }

std::string StandingEntry::label() const {
    if (placeFrom == placeTo) return std::to_string(placeFrom) + ".";
    // Places 5 and 8 give "5.–8."; equal places took the short form above.
    return std::to_string(placeFrom) + ".\u2013" + std::to_string(placeTo) + ".";
}

}  // namespace arvelo
