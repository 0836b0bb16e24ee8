/*
 * Counts the participants of a starting list, gives the limits they are held to, and keeps the
 * pairs of a pair tournament. formPairs builds the pairs from the selection and placeInPair
 * rearranges them; both clear pairsConfirmed, so any change of pairs has to be confirmed again.
 * Until then participantCount counts players instead of pairs. pairsSplitSelection tells whether
 * the pairs still match the selection.
 */
#include "setup/starting_list.h"

#include <algorithm>

#include "model/names.h"
#include "model/random.h"

namespace arvelo {

bool StartingList::isSelected(const std::string& playerId) const {
    return std::find(selected.begin(), selected.end(), playerId) != selected.end();
}

StrengthClass StartingList::strengthOf(const std::string& playerId) const {
    const auto found = strength.find(playerId);
    return found == strength.end() ? StrengthClass::d : found->second;
}

std::int64_t participantCount(const StartingList& list, ParticipantType type) {
    const auto players = static_cast<std::int64_t>(list.selected.size());
    const auto guests = static_cast<std::int64_t>(list.guests.size());
    switch (type) {
        case ParticipantType::pair:
            // With 8 players in 4 pairs this gives 8 before confirmation and 4 after it.
            return list.pairsConfirmed ? static_cast<std::int64_t>(list.pairs.size()) : players;
        case ParticipantType::team:
            return guests;
        case ParticipantType::individual:
            break;
    }
    return players + guests;
}

std::int64_t plannedParticipantCount(const StartingList& list, ParticipantType type) {
    // Assumes the pairs will be formed, whether or not they are confirmed. Integer division drops
    // an odd player, so 7 players plan 3 pairs.
    if (type == ParticipantType::pair) return static_cast<std::int64_t>(list.selected.size()) / 2;
    return static_cast<std::int64_t>(list.selected.size() + list.guests.size());
}

std::int64_t participantLimit(ParticipantType type, TournamentSystem system) {
    const bool roundRobin = system == TournamentSystem::roundRobin;
    if (type == ParticipantType::pair) return roundRobin ? 30 : 100;
    return roundRobin ? 15 : 64;
}

std::int64_t countedAgainstLimit(const StartingList& list, ParticipantType type) {
    // The limit for pairs is in players, so confirming the pairs must not halve this number as it
    // does in participantCount.
    if (type == ParticipantType::pair) return static_cast<std::int64_t>(list.selected.size());
    return participantCount(list, type);
}

std::optional<std::string> formPairs(StartingList& list, bool random, std::int64_t seed) {
    const std::size_t n = list.selected.size();
    // Both checks come before the list is touched, so a refusal leaves the earlier pairs and their
    // confirmation as they were. Three players get the message about the odd player, two the one
    // about the minimum.
    if (n % 2 != 0) return "Nelze vytvořit kompletní dvojice. Jeden hráč zůstává bez spoluhráče.";
    if (n < 4) return "Pro turnaj dvojic vyberte alespoň 4 hráče.";
    // Shuffling a copy keeps the order in which the players were added.
    std::vector<std::string> order = list.selected;
    if (random) {
        DrawRandom generator(seed);
        generator.shuffle(order);
    }
    list.pairs.clear();
    for (std::size_t i = 0; i + 1 < n; i += 2) list.pairs.push_back({order[i], order[i + 1]});
    list.pairsConfirmed = false;
    return std::nullopt;
}

void placeInPair(StartingList& list, std::size_t pair, int slot, const std::string& playerId) {
    list.pairsConfirmed = false;
    if (pair >= list.pairs.size()) return;
    std::string& target = list.pairs[pair][static_cast<std::size_t>(slot)];
    if (target == playerId) return;
    // Swapping keeps each player in one place: with A-B and C-D, putting C into slot 0 of the
    // first pair gives C-B and A-D. A player found in no pair simply replaces the holder below.
    for (Pair& other : list.pairs)
        for (std::string& held : other)
            if (held == playerId) {
                held = target;
                target = playerId;
                return;
            }
    target = playerId;
}

bool pairsSplitSelection(const StartingList& list) {
    // With the sizes equal, no stranger and no repeat, nobody selected can be left out, so no
    // search for missing players is needed.
    if (list.pairs.size() * 2 != list.selected.size()) return false;
    std::set<std::string> seen;
    for (const Pair& pair : list.pairs)
        for (const std::string& id : pair)
            if (!list.isSelected(id) || !seen.insert(id).second) return false;
    return true;
}

std::string shortName(const Player& player) {
    for (const std::string* name : {&player.lastName, &player.nickname})
        if (std::string kept = cleanedText(*name); !kept.empty()) return kept;
    return player.displayName;
}

StrengthClass pairStrength(const StartingList& list, const Pair& pair) {
    // std::min picks the stronger class because a stronger class compares as smaller.
    return std::min(list.strengthOf(pair[0]), list.strengthOf(pair[1]));
}

bool pairPaid(const StartingList& list, const Pair& pair) {
    return list.paid.count(pair[0]) > 0 && list.paid.count(pair[1]) > 0;
}

}  // namespace arvelo
