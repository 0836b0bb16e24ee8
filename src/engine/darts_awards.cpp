/*
 * Builds the rows of the darts side awards from the participants' statistic values. dartsAwardRows
 * pairs each participant with their values once, then adds the highest checkout, the highest
 * score, the first bingo and the bull ranks in that order, leaving out an award nobody has a value
 * for. Ties go through winnerOf, which applies the stored decision, and the bull ranking depends
 * on it to know who competes for the next rank.
 */
#include "engine/darts_awards.h"

#include <algorithm>

#include "engine/scored_statistics.h"

namespace arvelo {
namespace {

using Statistic = TypedAndScored ParticipantDartsValues::*;

// The participants with the values the awards go by, in participant order.
struct Standing {
    // Points into the tournament's own participant list, so a Standing must not outlive it.
    const Participant* participant;
    ParticipantDartsValues values;
};

std::vector<Standing> standingsOf(const Tournament& t) {
    std::vector<ParticipantDartsValues> values = dartsStatisticValues(t);
    std::vector<Standing> out;
    out.reserve(values.size());
    // Values and participants are matched by index alone: entry i must belong to participant i,
    // and there may not be more values than participants.
    for (std::size_t i = 0; i < values.size(); ++i) out.push_back({&t.participants[i], std::move(values[i])});
    return out;
}

DartsAwardCandidate candidate(const Participant& p) { return {p.id, p.name}; }

// The decided candidate when the stored choice is still among the tied, else
// the only one of them.
std::optional<DartsAwardCandidate> winnerOf(const Tournament& t, const std::string& key,
                                            const std::vector<DartsAwardCandidate>& tied) {
    // A choice that is no longer among the tied falls through to the size test: with two tied it
    // leaves no winner, with one tied that one wins anyway.
    if (const auto chosen = t.statisticWinners.find(key); chosen != t.statisticWinners.end())
        for (const DartsAwardCandidate& c : tied)
            if (c.id == chosen->second) return c;
    if (tied.size() == 1) return tied.front();
    return std::nullopt;
}

// Works in two passes, the first finding the highest value and the second collecting everyone who
// has it, so the tied come out in participant order.
void addBest(const Tournament& t, const std::vector<Standing>& all, Statistic statistic, DartsAward award,
             const char* key, std::vector<DartsAwardRow>& rows) {
    std::optional<std::int64_t> best;
    for (const Standing& s : all)
        if (const OptInt value = (s.values.*statistic).shown(); value && (!best || *value > *best)) best = value;
    if (!best) return;
    DartsAwardRow row{award, 0, key, {}, std::nullopt, best};
    // best holds a value by now, so a participant without one cannot match it.
    for (const Standing& s : all)
        if ((s.values.*statistic).shown() == best) row.tied.push_back(candidate(*s.participant));
    row.winner = winnerOf(t, key, row.tied);
    rows.push_back(std::move(row));
}

// With counts 9, 7, 7 and 5, the 9 takes rank 1 and the two 7s tie for rank 2. Undecided, the
// ranking ends there; once one of them is chosen, the other takes rank 3 alone and the 5 gets no
// rank.
void addBullRanks(const Tournament& t, const std::vector<Standing>& all, std::vector<DartsAwardRow>& rows) {
    struct Bulls {
        const Participant* participant;
        std::int64_t count;
    };
    std::vector<Bulls> bulls;
    for (const Standing& s : all)
        if (const OptInt count = s.values.bulls.shown()) bulls.push_back({s.participant, *count});
    // Highest first keeps the best count at the front, also after a placed player is erased. The
    // stable sort leaves equal counts in participant order.
    std::stable_sort(bulls.begin(), bulls.end(), [](const Bulls& a, const Bulls& b) { return a.count > b.count; });
    for (int rank = 1; rank <= 3 && !bulls.empty(); ++rank) {
        const std::int64_t best = bulls.front().count;
        DartsAwardRow row{DartsAward::bullRank, rank, bullRankKey(rank), {}, std::nullopt, best};
        for (const Bulls& b : bulls)
            if (b.count == best) row.tied.push_back(candidate(*b.participant));
        row.winner = winnerOf(t, row.key, row.tied);
        // Copied before the row is moved away, because the winner is still needed to shorten the
        // list.
        const std::optional<DartsAwardCandidate> placed = row.winner;
        rows.push_back(std::move(row));
        // Without a decision the lower ranks are not known yet; with one, the
        // others of the tie compete for the next rank.
        if (!placed) return;
        std::erase_if(bulls, [&placed](const Bulls& b) { return b.participant->id == placed->id; });
    }
}

}  // namespace

std::vector<DartsAwardRow> dartsAwardRows(const Tournament& t) {
    std::vector<DartsAwardRow> rows;
    const std::vector<Standing> all = standingsOf(t);
    addBest(t, all, &ParticipantDartsValues::highestCheckout, DartsAward::highestCheckout, "highestCheckout", rows);
    addBest(t, all, &ParticipantDartsValues::highestScore, DartsAward::highestScore, "highestScore", rows);
    // The first participant with the mark, typed or scored, gets the only row. Its key is empty
    // because there is no tie to decide.
    for (const Standing& s : all)
        if (s.values.typedFirstBingo || s.values.scoredFirstBingo) {
            const DartsAwardCandidate first = candidate(*s.participant);
            rows.push_back({DartsAward::firstBingo, 0, {}, {first}, first, std::nullopt});
            break;
        }
    addBullRanks(t, all, rows);
    return rows;
}

std::string dartsAwardResult(const DartsAwardRow& row) {
    std::string text;
    if (row.winner) {
        text = row.winner->name;
    } else {
        // Two tied players on 120 give "Novák / Svoboda – 120".
        for (const DartsAwardCandidate& c : row.tied) text += (text.empty() ? "" : " / ") + c.name;
    }
    if (row.value) text += " – " + std::to_string(*row.value);
    return text;
}

std::string bullRankKey(int rank) { return std::string("bullRank") + std::to_string(rank); }

}  // namespace arvelo
