// The places that the losers of a knockout round share. They follow from the
// shape of the bracket, so the first loser of a round already knows the range
// that the round's last loser will share with them.

#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/internal.h"

namespace arvelo::TournamentEngine {
namespace {

struct Feeder {
    std::size_t index = 0;
    bool loser = false;  // the match passes on its loser, not its winner
};

// How many participants each match holds once everything before it has been
// decided. Byes and the empty slots they pass on are fixed by the draw, so a
// round's real matches are known before any of them is played.
class BracketForecast {
public:
    explicit BracketForecast(const Tournament& t)
        : t_(t), held_(t.matches.size(), unknown), feeders_(2 * t.matches.size()) {
        // The seeded bracket moves its winners by position and stores no routes.
        if (t.system == TournamentSystem::singleElimination && !t.randomDrawEachRound) {
            std::map<std::pair<std::int64_t, std::int64_t>, std::size_t> byPlace;
            for (std::size_t i = 0; i < t.matches.size(); ++i)
                byPlace.emplace(std::pair(t.matches[i].round, t.matches[i].position), i);
            for (std::size_t i = 0; i < t.matches.size(); ++i) {
                const TournamentMatch& m = t.matches[i];
                const auto next = byPlace.find({m.round + 1, m.position / 2});
                if (next != byPlace.end()) feed(next->second, m.position % 2, {i, false});
            }
            return;
        }
        std::unordered_map<std::string_view, std::size_t> byId;
        byId.reserve(t.matches.size());
        for (std::size_t i = 0; i < t.matches.size(); ++i) byId.emplace(t.matches[i].id, i);
        const auto route = [&](const OptString& target, const OptInt& slot, Feeder feeder) {
            if (!target || !slot) return;
            if (const auto found = byId.find(*target); found != byId.end()) feed(found->second, *slot, feeder);
        };
        for (std::size_t i = 0; i < t.matches.size(); ++i) {
            const TournamentMatch& m = t.matches[i];
            route(m.winnerNextMatchId, m.winnerNextSlot, {i, false});
            route(m.loserNextMatchId, m.loserNextSlot, {i, true});
        }
    }

    std::int64_t held(std::size_t index) {
        // A route back to a match still being counted only comes from a broken document.
        if (held_[index] == counting) return 0;
        if (held_[index] == unknown) {
            held_[index] = counting;
            held_[index] = (filled(index, 0) ? 1 : 0) + (filled(index, 1) ? 1 : 0);
        }
        return held_[index];
    }

private:
    static constexpr std::int64_t unknown = -1;
    static constexpr std::int64_t counting = -2;

    bool filled(std::size_t index, std::int64_t slot) {
        if (t_.matches[index].slot(static_cast<int>(slot))) return true;
        for (const Feeder& f : feeders_[2 * index + static_cast<std::size_t>(slot)])
            if (f.loser ? held(f.index) == 2 : held(f.index) >= 1) return true;
        return false;
    }

    // A slot other than the two of a match comes only from a broken document
    // and feeds nothing.
    void feed(std::size_t target, std::int64_t slot, Feeder feeder) {
        if (slot == 0 || slot == 1) feeders_[2 * target + static_cast<std::size_t>(slot)].push_back(feeder);
    }

    const Tournament& t_;
    std::vector<std::int64_t> held_;
    // What feeds each slot of each match: two entries per match.
    std::vector<std::vector<Feeder>> feeders_;
};

}  // namespace

bool eliminates(const Tournament& t, const TournamentMatch& match) {
    switch (t.system) {
        case TournamentSystem::singleElimination:
            return true;
        case TournamentSystem::doubleElimination:
            return match.bracketSide == BracketSide::losers;
        case TournamentSystem::groupsPlayoff:
            return match.stage == TournamentStage::playoff;
        case TournamentSystem::roundRobin:
        case TournamentSystem::swiss:
            break;
    }
    return false;
}

std::map<std::int64_t, PlaceRange> roundPlaces(const Tournament& t) {
    struct Round {
        std::int64_t goOn = 0;  // matches that send somebody on
        std::int64_t out = 0;   // matches that put somebody out
    };
    BracketForecast forecast(t);
    std::map<std::int64_t, Round> rounds;
    for (std::size_t i = 0; i < t.matches.size(); ++i) {
        if (!eliminates(t, t.matches[i])) continue;
        const std::int64_t held = forecast.held(i);
        Round& round = rounds[t.matches[i].round];
        round.goOn += held >= 1 ? 1 : 0;
        round.out += held == 2 ? 1 : 0;
    }
    std::map<std::int64_t, PlaceRange> places;
    if (t.system == TournamentSystem::doubleElimination) {
        // Above the losers of a losers-side round stand the two finalists and
        // everybody who loses a later losers-side round.
        std::int64_t above = 2;
        for (auto r = rounds.rbegin(); r != rounds.rend(); ++r) {
            places[r->first] = {above + 1, above + r->second.out};
            above += r->second.out;
        }
        return places;
    }
    // Everybody sent on by a round finishes above its losers. Later rounds of
    // a bracket drawn anew every round do not exist yet, so they cannot be
    // counted instead.
    for (const auto& [round, counts] : rounds) places[round] = {counts.goOn + 1, counts.goOn + counts.out};
    return places;
}

}  // namespace arvelo::TournamentEngine
