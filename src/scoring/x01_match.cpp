/*
 * Plays a match as a list of legs and their visits. enterTotal and enterDarts check an entry and
 * build a visit from it; record stores it, then passes the turn or closes the leg. The remainders,
 * the turn and the legs won follow from legs_: record keeps them up to date step by step, and
 * recompute derives them afresh after undo. legs_ holds at least one leg from construction on,
 * which the uses of legs_.back() rely on.
 */
#include "scoring/x01_match.h"

#include <string>

#include "scoring/scoring_error.h"
#include "scoring/x01_rules.h"

namespace arvelo::x01 {

namespace {

// With double out a remainder of 1 is bust, since the smallest double scores 2: 40 left and 39
// thrown busts. Exactly 0 passes here; whether the last dart was a double is for the caller to
// check.
bool leavesBust(std::int64_t after, X01OutRule outRule) {
    return after < 0 || (outRule == X01OutRule::doubleOut && after == 1);
}

}  // namespace

X01Match::X01Match(X01Settings settings, int legsToWin, int firstStarter) : settings_(settings), legsToWin_(legsToWin) {
    if (settings.startScore != 301 && settings.startScore != 501 && settings.startScore != 701)
        throw ScoringError("Počáteční skóre může být 301, 501 nebo 701.");
    if (legsToWin < 1) throw ScoringError("Počet vítězných legů musí být alespoň 1.");
    if (firstStarter != 0 && firstStarter != 1) throw ScoringError("Začínat může jen hráč A nebo B.");
    legs_.push_back({firstStarter, {}});
    recompute();
}

X01Match X01Match::replay(X01Settings settings, int legsToWin, const std::vector<ScoredLeg>& legs) {
    // Only the first leg's starter is taken over; record alternates the later ones, so a stored
    // leg begun by the wrong side fails the turn check below. Bust and checkout are worked out
    // again, not read from the stored visits.
    X01Match match(settings, legsToWin, legs.empty() ? 0 : legs.front().starter);
    for (const ScoredLeg& leg : legs) {
        for (const ScoredVisit& visit : leg.visits) {
            if (visit.side != match.turn()) throw ScoringError("Návštěvy zápasu nejdou po sobě ve správném pořadí.");
            if (visit.darts.empty()) {
                const auto dartsAtDouble =
                    visit.dartsAtDouble ? std::optional<int>(static_cast<int>(*visit.dartsAtDouble)) : std::nullopt;
                match.enterTotal(static_cast<int>(visit.score), static_cast<int>(visit.dartsUsed), dartsAtDouble,
                                 visit.at);
            } else {
                match.enterDarts(visit.darts, visit.at);
            }
        }
    }
    return match;
}

void X01Match::refuseWhenDecided() const {
    if (decided()) throw ScoringError("Zápas je už rozhodnutý.");
}

// Looks at the current leg only, as each leg has to be opened anew. Under double in, darts before
// the first double score nothing, so a visit above 0 that did not bust proves the side is in.
bool X01Match::opened(int side) const {
    if (settings_.inRule == X01InRule::straightIn) return true;
    for (const ScoredVisit& v : legs_.back().visits)
        if (v.side == side && !v.bust && v.score > 0) return true;
    return false;
}

const ScoredVisit& X01Match::enterTotal(int total, int dartsUsed, std::optional<int> dartsAtDouble, DateTime at) {
    refuseWhenDecided();
    // A total does not tell which dart was the opening double.
    if (settings_.inRule == X01InRule::doubleIn)
        throw ScoringError("Dvojitý začátek lze zapisovat jen po jednotlivých šipkách.");
    if (total < 0 || total > 180) throw ScoringError("Nához musí být 0 až 180.");
    if (!possibleVisitTotal(total))
        throw ScoringError("Součet " + std::to_string(total) + " nelze hodit třemi šipkami.");
    const std::int64_t before = remainder_[turn_];
    // Assumes three darts and no checkout; only the finishing branch below changes that. A bust
    // visit keeps its total as score, and record leaves the remainder alone.
    ScoredVisit visit{turn_, total, {}, 3, leavesBust(before - total, settings_.outRule), false, std::nullopt, at};
    if (before == total) {
        // With double out, 100 takes at least two darts (T20, D20), so a finish claimed with one
        // is refused.
        const auto fewest = fewestFinishingDarts(total, settings_.outRule);
        if (!fewest) throw ScoringError("Zbytek " + std::to_string(before) + " nelze zavřít jedním náhozem.");
        if (dartsUsed < 1 || dartsUsed > 3) throw ScoringError("Zavření musí mít 1 až 3 šipky.");
        if (dartsUsed < *fewest)
            throw ScoringError("Na zbytek " + std::to_string(before) + " jsou potřeba nejméně " +
                               std::to_string(*fewest) + " šipky.");
        visit.dartsUsed = dartsUsed;
        visit.checkout = true;
    }
    // Has to come after dartsUsed is settled, as that is the upper limit: a finish in 2 darts
    // cannot have 3 at a double.
    if (dartsAtDouble) {
        if (*dartsAtDouble < 0 || *dartsAtDouble > visit.dartsUsed)
            throw ScoringError("Šipek na double může být nejvýše tolik, kolik jich bylo hozeno.");
        if (visit.checkout && settings_.outRule == X01OutRule::doubleOut && *dartsAtDouble == 0)
            throw ScoringError("Zavření musí mít alespoň jednu šipku na double.");
        visit.dartsAtDouble = *dartsAtDouble;
    }
    return record(std::move(visit));
}

const ScoredVisit& X01Match::enterDarts(const std::vector<Dart>& darts, DateTime at) {
    refuseWhenDecided();
    if (darts.empty() || darts.size() > 3) throw ScoringError("Zadejte jednu až tři šipky.");
    const bool doubleOut = settings_.outRule == X01OutRule::doubleOut;
    // The visit is played on local copies and reaches the match only through record, so a throw
    // halfway through the loop leaves nothing behind.
    bool open = opened(turn_);
    std::int64_t left = remainder_[turn_];
    ScoredVisit visit{turn_, 0, darts, static_cast<std::int64_t>(darts.size()), false, false, std::nullopt, at};
    // Stays empty without double out, which keeps such visits out of the checkout percentage; with
    // it, the value must exist before the loop increments it.
    if (doubleOut) visit.dartsAtDouble = 0;
    for (std::size_t i = 0; i < darts.size(); ++i) {
        const Dart& dart = darts[i];
        if (!dart.valid()) throw ScoringError("Neplatná šipka.");
        if (visit.bust || visit.checkout) throw ScoringError("Po zavření nebo přehození už další šipky nenásledují.");
        // Comes before the skip below, so the opening double itself scores. Darts skipped before
        // it still count in dartsUsed.
        if (!open && dart.isDouble()) open = true;
        if (!open) continue;
        // Asked with the remainder before this dart is subtracted, because that is what the player
        // was aiming at.
        if (doubleOut && doubleFinishable(static_cast<int>(left))) ++*visit.dartsAtDouble;
        visit.score += dart.score();
        left -= dart.score();
        // Reaching 0 without a double is bust too: 32 left, then S16, S16 ends at 0 but busts, and
        // the remainder stays 32.
        if (leavesBust(left, settings_.outRule) || (left == 0 && doubleOut && !dart.isDouble()))
            visit.bust = true;
        else if (left == 0)
            visit.checkout = true;
    }
    if (!visit.bust && !visit.checkout && darts.size() != 3)
        throw ScoringError("Návštěva bez zavření a bez přehození má tři šipky.");
    return record(std::move(visit));
}

// Expects a visit already checked. The returned reference points into legs_, so it holds only
// until the next entry or undo.
const ScoredVisit& X01Match::record(ScoredVisit visit) {
    const int side = visit.side;
    ScoredLeg& leg = legs_.back();
    leg.visits.push_back(std::move(visit));
    const ScoredVisit& stored = leg.visits.back();
    if (!stored.bust) remainder_[side] -= stored.score;
    if (!stored.checkout) {
        turn_ = 1 - side;
        return stored;
    }
    ++legsWon_[side];
    if (!decided()) {
        // Read before the push_back, which may move the legs and leave the reference to this one
        // dangling; for the same reason the visit is looked up again for the return.
        const int starter = 1 - leg.starter;
        legs_.push_back({starter, {}});
        remainder_[0] = remainder_[1] = settings_.startScore;
        turn_ = starter;
        return legs_[legs_.size() - 2].visits.back();
    }
    return stored;
}

bool X01Match::canUndo() const { return legs_.size() > 1 || !legs_.front().visits.empty(); }

void X01Match::undo() {
    if (!canUndo()) throw ScoringError("Není co vrátit.");
    // An empty last leg was opened by the checkout that won the leg before it, so it goes together
    // with that checkout.
    if (legs_.back().visits.empty()) legs_.pop_back();
    legs_.back().visits.pop_back();
    recompute();
}

void X01Match::recompute() {
    legsWon_[0] = legsWon_[1] = 0;
    for (const ScoredLeg& leg : legs_)
        for (const ScoredVisit& v : leg.visits)
            if (v.checkout) ++legsWon_[v.side];
    const ScoredLeg& current = legs_.back();
    remainder_[0] = remainder_[1] = settings_.startScore;
    for (const ScoredVisit& v : current.visits)
        if (!v.bust) remainder_[v.side] -= v.score;
    // The last visit here is never a checkout, as undo has just removed any that ended the leg, so
    // the other side is next.
    turn_ = current.visits.empty() ? current.starter : 1 - current.visits.back().side;
}

std::optional<int> X01Match::winner() const {
    // At most one side can get there, since entries are refused once the match is decided.
    for (int side = 0; side < 2; ++side)
        if (legsWon_[side] >= legsToWin_) return side;
    return std::nullopt;
}

std::vector<ScoredLeg> X01Match::finishedLegs() const {
    std::vector<ScoredLeg> finished;
    for (const ScoredLeg& leg : legs_)
        if (!leg.visits.empty() && leg.visits.back().checkout) finished.push_back(leg);
    return finished;
}

}  // namespace arvelo::x01
