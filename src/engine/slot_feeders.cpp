/*
 * Builds a lookup from a side of a match to the matches that feed it. The constructor first
 * collects pairs of side and feeder, from the bracket positions or from the stored routes, and
 * then lays them out by a counting sort. A query is then just a cut out of one array, and the span
 * it returns is valid only as long as the object lives.
 */
#include "engine/slot_feeders.h"

#include <map>
#include <utility>

namespace arvelo::TournamentEngine {

// One entry per side and a closing one, so that first_[k + 1] exists for the last side too.
SlotFeeders::SlotFeeders(const Tournament& t) : first_(2 * t.matches.size() + 1, 0) {
    byId_.reserve(t.matches.size());
    for (std::size_t i = 0; i < t.matches.size(); ++i) byId_.emplace(t.matches[i].id, i);
    // Each feeder with the side it feeds, 2 * match + slot.
    std::vector<std::pair<std::size_t, SlotFeeder>> found;
    // A slot other than the two of a match comes only from a broken document
    // and feeds nothing.
    const auto feed = [&found](std::size_t target, std::int64_t slot, SlotFeeder feeder) {
        if (slot == 0 || slot == 1) found.emplace_back(2 * target + static_cast<std::size_t>(slot), feeder);
    };
    if (t.system == TournamentSystem::singleElimination && !t.randomDrawEachRound) {
        std::map<std::pair<std::int64_t, std::int64_t>, std::size_t> byPlace;
        for (std::size_t i = 0; i < t.matches.size(); ++i)
            byPlace.emplace(std::pair(t.matches[i].round, t.matches[i].position), i);
        for (std::size_t i = 0; i < t.matches.size(); ++i) {
            const TournamentMatch& m = t.matches[i];
            // Round 1, position 5 leads to round 2, position 2, slot 1. The final finds no next
            // round and feeds nothing.
            const auto next = byPlace.find({m.round + 1, m.position / 2});
            if (next != byPlace.end()) feed(next->second, m.position % 2, {i, false});
        }
    } else {
        const auto route = [&](const OptString& target, const OptInt& slot, SlotFeeder feeder) {
            if (!target || !slot) return;
            if (const auto at = byId_.find(*target); at != byId_.end()) feed(at->second, *slot, feeder);
        };
        for (std::size_t i = 0; i < t.matches.size(); ++i) {
            const TournamentMatch& m = t.matches[i];
            route(m.winnerNextMatchId, m.winnerNextSlot, {i, false});
            route(m.loserNextMatchId, m.loserNextSlot, {i, true});
        }
    }
    // Grouped by side, keeping the order in which they were found.
    for (const auto& [side, feeder] : found) ++first_[side + 1];
    // The counts stand one place up, so the running sum turns them into starts: counts 1, 0, 2
    // give 0, 1, 1, 3.
    for (std::size_t k = 1; k < first_.size(); ++k) first_[k] += first_[k - 1];
    feeders_.resize(found.size());
    // Write positions are a copy, because first_ must keep the starts for of().
    std::vector<std::size_t> next(first_.begin(), first_.end() - 1);
    for (const auto& [side, feeder] : found) feeders_[next[side]++] = feeder;
}

std::span<const SlotFeeder> SlotFeeders::of(std::size_t index, std::int64_t slot) const {
    if (index >= first_.size() / 2 || (slot != 0 && slot != 1)) return {};
    const std::size_t side = 2 * index + static_cast<std::size_t>(slot);
    return std::span(feeders_).subspan(first_[side], first_[side + 1] - first_[side]);
}

std::span<const SlotFeeder> SlotFeeders::of(std::string_view matchId, std::int64_t slot) const {
    const auto found = byId_.find(matchId);
    return found == byId_.end() ? std::span<const SlotFeeder>() : of(found->second, slot);
}

}  // namespace arvelo::TournamentEngine
