// Engine time per result while a 64-participant double-elimination
// tournament is played to its end, against the save that follows every
// result: encoding the tournament as it stands after that result. And how
// the time of one result grows with the bracket: single elimination and
// groups with a playoff of 32 and of 64 entrants, each result costing no
// more than its share of the bracket's matches (twice as many at 64), with
// nobody disqualified and with two participants out early on.

#include <string>
#include <vector>

#include "big_tournament.h"
#include "engine/tournament_engine.h"
#include "ratio_report.h"

namespace {

using namespace arvelo;

struct Played {
    std::string matchId;
    std::int64_t scoreA;
    std::int64_t scoreB;
};

// The results in the order they are entered, and the tournament after each.
struct Script {
    Tournament start;
    std::vector<Played> results;
    std::vector<Tournament> after;
};

Script playOnce(Tournament start) {
    Script script{std::move(start), {}, {}};
    Tournament t = script.start;
    DrawRandom random(7);
    while (!t.completed) {
        const auto playable = TournamentEngine::playableMatches(t);
        if (playable.empty()) break;
        const auto& next = playable.front();
        const bool aWins = random.below(2) == 0;
        const auto loser = static_cast<std::int64_t>(random.below(3));
        script.results.push_back({next.id, aWins ? 3 : loser, aWins ? loser : 3});
        TournamentEngine::enterResult(t, next, script.results.back().scoreA, script.results.back().scoreB);
        script.after.push_back(t);
    }
    return script;
}

void playScript(benchmark::State& state, const Script& script) {
    for (auto _ : state) {
        Tournament t = script.start;
        for (const auto& r : script.results) {
            TournamentEngine::enterResult(t, *t.match(r.matchId), r.scoreA, r.scoreB);
        }
        benchmark::DoNotOptimize(t);
    }
    // Read by the ratio report: the time of one result.
    state.counters["results"] = static_cast<double>(script.results.size());
}

const Script kScript = playOnce(bench::bigDoubleElimination());

void BM_EngineEveryResult(benchmark::State& state) { playScript(state, kScript); }
BENCHMARK(BM_EngineEveryResult);

void BM_EncodeAfterEveryResult(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& t : kScript.after) benchmark::DoNotOptimize(t.encode());
    }
}
BENCHMARK(BM_EncodeAfterEveryResult);

Tournament created(TournamentSystem system, int entrants, bool disqualified) {
    CreateSettings settings;
    settings.id = "bench-" + std::to_string(entrants);
    settings.name = "Růst";
    settings.date = DateTime::fromParts(2025, 6, 1, 9, 30);
    settings.sport = "Šipky";
    settings.system = system;
    settings.seed = 77;
    settings.stationCount = 8;
    settings.scoringRule = {.mode = ScoringMode::firstToWins, .value = 3, .unitLabel = "legy"};
    // Groups of eight, two of each going on: the groups' matches and the
    // playoff's double with the entrants, as a bracket's do.
    settings.groupCount = entrants / 8;
    settings.advancePerGroup = 2;
    for (int i = 0; i < entrants; ++i)
        settings.participants.push_back({.id = "p" + std::to_string(i), .name = "Hráč " + std::to_string(i)});
    Tournament t = TournamentEngine::create(settings);
    if (disqualified)
        for (const char* id : {"p1", "p2"}) TournamentEngine::disqualifyParticipant(t, id, "Odstoupil", false);
    return t;
}

const Script& grown(TournamentSystem system, int entrants, bool disqualified) {
    static std::vector<std::pair<std::string, Script>> scripts;
    const std::string key =
        std::to_string(static_cast<int>(system)) + "/" + std::to_string(entrants) + "/" + (disqualified ? "1" : "0");
    for (const auto& [name, script] : scripts)
        if (name == key) return script;
    scripts.emplace_back(key, playOnce(created(system, entrants, disqualified)));
    return scripts.back().second;
}

// Arguments: entrants, and whether two participants are disqualified.
void BM_SingleElimination(benchmark::State& state) {
    playScript(state, grown(TournamentSystem::singleElimination, static_cast<int>(state.range(0)), state.range(1)));
}
BENCHMARK(BM_SingleElimination)->ArgsProduct({{32, 64}, {0, 1}});

void BM_GroupsAndPlayoff(benchmark::State& state) {
    playScript(state, grown(TournamentSystem::groupsPlayoff, static_cast<int>(state.range(0)), state.range(1)));
}
BENCHMARK(BM_GroupsAndPlayoff)->ArgsProduct({{32, 64}, {0, 1}});

}  // namespace

int main(int argc, char** argv) {
    // Twice the matches (2.03 in a bracket, 2.01 in the groups): a result may
    // cost about twice as much, with room for the noise of a busy machine.
    constexpr double twice = 2.3;
    return arvelo::bench::runWithRatios(
        argc, argv,
        {{"BM_EngineEveryResult", "BM_EncodeAfterEveryResult", 0.1},
         {"BM_SingleElimination/64/0/result", "BM_SingleElimination/32/0/result", twice},
         {"BM_SingleElimination/64/1/result", "BM_SingleElimination/32/1/result", twice},
         {"BM_GroupsAndPlayoff/64/0/result", "BM_GroupsAndPlayoff/32/0/result", twice},
         {"BM_GroupsAndPlayoff/64/1/result", "BM_GroupsAndPlayoff/32/1/result", twice}});
}
