#pragma once
// The starting list of a new tournament: registered players in the order they
// were added, their strength classes and paid marks, guests or team names,
// and the pairs of a pair tournament. Plain data with the rules of counting,
// limits and pairs; the screen only shows it.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/enums.h"
#include "storage/player.h"

namespace arvelo {

using Pair = std::array<std::string, 2>;

struct StartingList {
    std::vector<std::string> selected;
    // Stays when a player leaves the list, so the class returns with the player.
    std::map<std::string, StrengthClass> strength;
    std::set<std::string> paid;
    std::vector<std::string> guests;
    std::vector<Pair> pairs;
    bool pairsConfirmed = false;

    bool isSelected(const std::string& playerId) const;
    // The player's class, d when none is set.
    StrengthClass strengthOf(const std::string& playerId) const;

    friend bool operator==(const StartingList&, const StartingList&) = default;
};

// Pairs: the pairs once confirmed, else the players; teams: the names;
// individuals: players and guests.
std::int64_t participantCount(const StartingList& list, ParticipantType type);
// The participants the draw will have, for the Swiss recommendation.
std::int64_t plannedParticipantCount(const StartingList& list, ParticipantType type);
// Pairs count players (30 in a round robin, else 100); the others count
// participants (15 in a round robin, else 64).
std::int64_t participantLimit(ParticipantType type, TournamentSystem system);
// The number the counter heading shows against the limit.
std::int64_t countedAgainstLimit(const StartingList& list, ParticipantType type);

// Forms pairs from the selection in its order, or shuffled by a fresh
// generator from the seed; returns the Czech reason when it cannot.
std::optional<std::string> formPairs(StartingList& list, bool random, std::int64_t seed);
// Puts the player into slot 0 or 1 of pair `pair`; whoever held that slot
// takes the player's old place.
void placeInPair(StartingList& list, std::size_t pair, int slot, const std::string& playerId);
// True when the pairs hold every selected player exactly once and nobody else.
bool pairsSplitSelection(const StartingList& list);

// How a player is named inside a pair: last name, else nickname, else the
// display name; a name that shows nothing is passed over.
std::string shortName(const Player& player);
// The stronger class of the two (a is strongest).
StrengthClass pairStrength(const StartingList& list, const Pair& pair);
bool pairPaid(const StartingList& list, const Pair& pair);

}  // namespace arvelo
