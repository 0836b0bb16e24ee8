// The places that the losers of a knockout round share. They follow from the
// shape of the bracket, so the first loser of a round already knows the range
// that the round's last loser will share with them.

#include <map>
#include <vector>

#include "engine/internal.h"
#include "engine/slot_feeders.h"

namespace arvelo::TournamentEngine {
namespace {

// How many participants each match holds once everything before it has been
// decided. Byes and the empty slots they pass on are fixed by the draw, so a
// round's real matches are known before any of them is played.
class BracketForecast {
public:
    explicit BracketForecast(const Tournament& t) : t_(t), feeders_(t), held_(t.matches.size(), unknown) {}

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
        for (const SlotFeeder& f : feeders_.of(index, slot))
            if (f.loser ? held(f.index) == 2 : held(f.index) >= 1) return true;
        return false;
    }

    const Tournament& t_;
    const SlotFeeders feeders_;
    std::vector<std::int64_t> held_;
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
