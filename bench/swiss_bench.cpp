// Swiss pairing: the engine's pruned search on cases that defeat a plain
// depth-first search, and on an ordinary late round, against the plain
// search on the largest hopeless case it still finishes.

#include <benchmark/benchmark.h>

#include "engine/internal.h"
#include "engine/round_robin.h"
#include "plain_swiss_search.h"
#include "ratio_report.h"

namespace arvelo {
namespace {

using TournamentEngine::swissMetKey;

struct PairingCase {
    std::vector<std::string> ids;
    std::set<std::string> met;
};

std::vector<std::string> idsOf(int count) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) ids.push_back("participant-" + std::to_string(100 + i));
    return ids;
}

// Two groups, everybody having met the whole other group, their members
// alternating in the list as they would in a table (the larger group's
// surplus last). Odd groups: no rematch-free pairing exists, and a plain
// search tries every pairing of one group with every pairing of the other.
PairingCase twoGroups(int first, int second) {
    PairingCase c{idsOf(first + second), {}};
    std::vector<int> group;
    for (int i = 0, a = 0, b = 0; i < first + second; ++i) {
        const bool toFirst = b >= second || (a < first && i % 2 == 0);
        group.push_back(toFirst ? 0 : 1);
        (toFirst ? a : b) += 1;
    }
    for (int i = 0; i < first + second; ++i)
        for (int j = i + 1; j < first + second; ++j)
            if (group[i] != group[j]) c.met.insert(swissMetKey(c.ids[i], c.ids[j]));
    return c;
}

// Two odd groups with one cross pair still open, the first id and the last:
// the only pairings use it, so a plain search first exhausts the hopeless
// rest for each of the first id's 32 partners within its own group.
PairingCase deepSolution() {
    PairingCase c = twoGroups(31, 33);  // the last id belongs to the second group
    c.met.erase(swissMetKey(c.ids.front(), c.ids.back()));
    return c;
}

// 64 participants after 11 rounds with random results: the order and the
// meetings from which round 12 is paired.
PairingCase ordinaryRound12() {
    CreateSettings s;
    s.id = "bench";
    s.name = "Bench";
    s.sport = "Šipky";
    s.system = TournamentSystem::swiss;
    s.seed = 777;
    s.swissRounds = 12;
    for (int i = 0; i < 64; ++i) {
        Participant p;
        p.id = "participant-" + std::to_string(100 + i);
        p.name = "Hráč " + std::to_string(i);
        p.strengthClass = static_cast<StrengthClass>(i % 4);
        s.participants.push_back(p);
    }
    Tournament t = TournamentEngine::createSwiss(s);
    DrawRandom random(99);
    for (std::int64_t round = 1; round <= 11; ++round) {
        for (TournamentMatch& m : t.matches) {
            if (m.status == MatchStatus::completed) continue;
            m.scoreA = static_cast<std::int64_t>(random.below(4));
            m.scoreB = static_cast<std::int64_t>(random.below(4));
            m.winnerId = *m.scoreA > *m.scoreB   ? m.participantAId
                         : *m.scoreA < *m.scoreB ? m.participantBId
                                                 : std::nullopt;
            m.status = MatchStatus::completed;
        }
        TournamentEngine::addSwissRound(t, round + 1);
    }
    // Round 12 as it was paired, taken back: its order is the table now.
    std::erase_if(t.matches, [](const TournamentMatch& m) { return m.round == 12; });
    PairingCase c;
    for (const auto& row : TournamentEngine::roundRobinTable(t)) c.ids.push_back(row.participantId);
    for (const TournamentMatch& m : t.matches)
        if (m.participantAId && m.participantBId) c.met.insert(swissMetKey(*m.participantAId, *m.participantBId));
    return c;
}

const PairingCase kPlainLimit = twoGroups(9, 9);
const PairingCase kHopeless22 = twoGroups(11, 11);
const PairingCase kHopeless64 = twoGroups(33, 31);
const PairingCase kDeep64 = deepSolution();
const PairingCase kOrdinary64 = ordinaryRound12();

void BM_PlainHopeless18(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(test::plainSwissPairs(kPlainLimit.ids, kPlainLimit.met));
}
BENCHMARK(BM_PlainHopeless18)->Unit(benchmark::kMillisecond);

void BM_PlainOrdinary64Round12(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(test::plainSwissPairs(kOrdinary64.ids, kOrdinary64.met));
}
BENCHMARK(BM_PlainOrdinary64Round12)->Unit(benchmark::kMillisecond);

void pruned(benchmark::State& state, const PairingCase& c) {
    for (auto _ : state) benchmark::DoNotOptimize(TournamentEngine::swissPairs(c.ids, c.met));
}
BENCHMARK_CAPTURE(pruned, Hopeless18, kPlainLimit)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pruned, Hopeless22, kHopeless22)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pruned, Hopeless64, kHopeless64)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pruned, Deep64, kDeep64)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pruned, Ordinary64Round12, kOrdinary64)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace arvelo

int main(int argc, char** argv) {
    // Every pruned case must stay far below the plain search on the largest
    // hopeless case it finishes. The ordinary round is reported only: there
    // the plain search rarely backtracks and the matching is pure overhead.
    return arvelo::bench::runWithRatios(argc, argv,
                                        {{"pruned/Hopeless22", "BM_PlainHopeless18", 0.1},
                                         {"pruned/Hopeless64", "BM_PlainHopeless18", 0.1},
                                         {"pruned/Deep64", "BM_PlainHopeless18", 0.1},
                                         {"pruned/Ordinary64Round12", "BM_PlainOrdinary64Round12", 0}});
}
