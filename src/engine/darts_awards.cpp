#include "engine/darts_awards.h"

#include <algorithm>

namespace arvelo {
namespace {

using Statistic = OptInt Participant::*;

DartsAwardCandidate candidate(const Participant& p) { return {p.id, p.name}; }

// The decided candidate when the stored choice is still among the tied, else
// the only one of them.
std::optional<DartsAwardCandidate> winnerOf(const Tournament& t, const std::string& key,
                                            const std::vector<DartsAwardCandidate>& tied) {
    if (const auto chosen = t.statisticWinners.find(key); chosen != t.statisticWinners.end())
        for (const DartsAwardCandidate& c : tied)
            if (c.id == chosen->second) return c;
    if (tied.size() == 1) return tied.front();
    return std::nullopt;
}

void addBest(const Tournament& t, Statistic statistic, DartsAward award, const char* key,
             std::vector<DartsAwardRow>& rows) {
    std::optional<std::int64_t> best;
    for (const Participant& p : t.participants)
        if (const OptInt& value = p.*statistic; value && (!best || *value > *best)) best = value;
    if (!best) return;
    DartsAwardRow row{award, 0, key, {}, std::nullopt, best};
    for (const Participant& p : t.participants)
        if (p.*statistic == best) row.tied.push_back(candidate(p));
    row.winner = winnerOf(t, key, row.tied);
    rows.push_back(std::move(row));
}

void addBullRanks(const Tournament& t, std::vector<DartsAwardRow>& rows) {
    std::vector<const Participant*> bulls;
    for (const Participant& p : t.participants)
        if (p.bullScore) bulls.push_back(&p);
    std::stable_sort(bulls.begin(), bulls.end(),
                     [](const Participant* a, const Participant* b) { return *a->bullScore > *b->bullScore; });
    for (int rank = 1; rank <= 3 && !bulls.empty(); ++rank) {
        const std::int64_t best = *bulls.front()->bullScore;
        DartsAwardRow row{DartsAward::bullRank, rank, bullRankKey(rank), {}, std::nullopt, best};
        for (const Participant* p : bulls)
            if (*p->bullScore == best) row.tied.push_back(candidate(*p));
        row.winner = winnerOf(t, row.key, row.tied);
        const std::optional<DartsAwardCandidate> placed = row.winner;
        rows.push_back(std::move(row));
        // Without a decision the lower ranks are not known yet; with one, the
        // others of the tie compete for the next rank.
        if (!placed) return;
        std::erase_if(bulls, [&placed](const Participant* p) { return p->id == placed->id; });
    }
}

}  // namespace

std::vector<DartsAwardRow> dartsAwardRows(const Tournament& t) {
    std::vector<DartsAwardRow> rows;
    addBest(t, &Participant::highestCheckout, DartsAward::highestCheckout, "highestCheckout", rows);
    addBest(t, &Participant::highestScore, DartsAward::highestScore, "highestScore", rows);
    for (const Participant& p : t.participants)
        if (p.firstBingo) {
            const DartsAwardCandidate first = candidate(p);
            rows.push_back({DartsAward::firstBingo, 0, {}, {first}, first, std::nullopt});
            break;
        }
    addBullRanks(t, rows);
    return rows;
}

std::string dartsAwardResult(const DartsAwardRow& row) {
    std::string text;
    if (row.winner) {
        text = row.winner->name;
    } else {
        for (const DartsAwardCandidate& c : row.tied) text += (text.empty() ? "" : " / ") + c.name;
    }
    if (row.value) text += " – " + std::to_string(*row.value);
    return text;
}

std::string bullRankKey(int rank) { return std::string("bullRank") + std::to_string(rank); }

}  // namespace arvelo
