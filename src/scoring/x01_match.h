#pragma once
// One X01 match between participant A (side 0) and B (side 1), played to a
// number of won legs, built visit by visit. Every entry is checked against the
// game; a refused entry changes nothing.

#include <cstdint>
#include <optional>
#include <vector>

#include "model/x01.h"

namespace arvelo::x01 {

class X01Match {
public:
    // firstStarter: the side that throws first in the first leg; the starter
    // alternates from leg to leg.
    X01Match(X01Settings settings, int legsToWin, int firstStarter);

    // The match again from stored legs, every visit checked as when it was
    // entered; throws ScoringError at the first visit the game does not allow.
    static X01Match replay(X01Settings settings, int legsToWin, const std::vector<ScoredLeg>& legs);

    // A visit entered as its total. dartsUsed is read only when the total
    // finishes the leg; dartsAtDouble is optional either way.
    const ScoredVisit& enterTotal(int total, int dartsUsed, std::optional<int> dartsAtDouble, DateTime at);
    // A visit entered dart by dart: three darts, or fewer when the last of
    // them finished the leg or bust.
    const ScoredVisit& enterDarts(const std::vector<Dart>& darts, DateTime at);
    // Takes back the last visit, also one that finished a leg or the match.
    void undo();
    bool canUndo() const;

    const X01Settings& settings() const { return settings_; }
    int legsToWin() const { return legsToWin_; }
    int turn() const { return turn_; }
    std::int64_t remainder(int side) const { return remainder_[side]; }
    int legsWon(int side) const { return legsWon_[side]; }
    bool decided() const { return winner().has_value(); }
    std::optional<int> winner() const;
    // Every leg begun, the one being played last; it has no visits yet just
    // after the previous leg was won.
    const std::vector<ScoredLeg>& legs() const { return legs_; }
    // The finished legs, as a decided match stores them.
    std::vector<ScoredLeg> finishedLegs() const;

private:
    void refuseWhenDecided() const;
    const ScoredVisit& record(ScoredVisit visit);
    void recompute();
    bool opened(int side) const;

    X01Settings settings_;
    int legsToWin_;
    std::vector<ScoredLeg> legs_;
    int turn_ = 0;
    std::int64_t remainder_[2] = {0, 0};
    int legsWon_[2] = {0, 0};
};

}  // namespace arvelo::x01
