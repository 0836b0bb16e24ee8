// Known-answer played tournaments: every system and variant is created from a
// fixed seed and played to its end by a fixed sequence of operations drawn
// from a second seed: calls to stations, started matches, results with sets,
// a no-show forfeit after the arrival countdown, a disqualification, a late
// entrant where the system takes one and an undo. The document after the
// creation and after each finished round is committed under golden/played/
// and must come out byte for byte the same, so that a change of a later draw,
// a pairing or a route is noticed, also one between compilers. Every step
// keeps the simulation's invariants, and the final tables of round robin and
// Swiss equal a computation of their own here. Run the test program with
// ARVELO_REGENERATE_GOLDEN=1 (scripts/regenerate-golden) to rewrite them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/tournament_engine.h"
#include "simulation.h"
#include "table_fixtures.h"

namespace arvelo::test {
namespace {

using namespace TournamentEngine;

struct PlayedCase {
    std::string name;
    CreateSettings settings;
    bool volleyballPoints = false;
    bool lateEntrant = false;
    // The disqualification also turns the played matches into losses.
    bool alsoPlayed = false;
};

ScoringRule setsRule(std::int64_t need, std::int64_t target, std::int64_t deciding) {
    ScoringRule rule;
    rule.mode = ScoringMode::firstToWins;
    rule.value = need;
    rule.detailMode = ScoreDetailMode::sets;
    rule.setTarget = target;
    rule.decidingSetTarget = deciding;
    rule.winByTwo = true;
    return rule;
}

CreateSettings caseSettings(TournamentSystem system, int participants, std::int64_t seed, ScoringRule rule) {
    auto settings = settingsFor(system, participants, seed);
    for (std::size_t i = 0; i < settings.participants.size(); ++i) {
        settings.participants[i].strengthClass = static_cast<StrengthClass>((i * 5 + 1) % 4);
    }
    settings.scoringRule = rule;
    return settings;
}

std::vector<PlayedCase> playedCases() {
    std::vector<PlayedCase> cases;
    // Six in a bracket of eight: two byes, one of them taken by the late entrant.
    cases.push_back({"single-elimination-classes",
                     caseSettings(TournamentSystem::singleElimination, 6, 731205, setsRule(2, 11, 0)), false, true});
    auto newDraw = caseSettings(TournamentSystem::singleElimination, 7, 584213, {ScoringMode::firstToWins, 3});
    newDraw.randomDrawEachRound = true;
    cases.push_back({"single-elimination-new-draw", newDraw});
    auto reset = caseSettings(TournamentSystem::doubleElimination, 5, 918273, {ScoringMode::firstToWins, 3});
    cases.push_back({"double-elimination-reset", reset, false, true});
    auto single = caseSettings(TournamentSystem::doubleElimination, 5, 273645, setsRule(2, 21, 15));
    single.grandFinalMode = GrandFinalMode::singleMatchCustom;
    single.grandFinalScoringRule = setsRule(3, 21, 15);
    cases.push_back({"double-elimination-single-final", single, false, true});
    auto table = caseSettings(TournamentSystem::roundRobin, 5, 402817, ScoringRule{});
    table.winPoints = 2;
    table.drawPoints = 1;
    table.lossPoints = 0;
    cases.push_back({"round-robin-table-points", table, false, false, true});
    cases.push_back({"round-robin-volleyball-points",
                     caseSettings(TournamentSystem::roundRobin, 4, 665544, setsRule(3, 25, 15)), true});
    auto swiss = caseSettings(TournamentSystem::swiss, 7, 120934, {ScoringMode::fixedTotal, 10});
    swiss.swissRounds = 4;
    cases.push_back({"swiss-odd-count", swiss, false, false, true});
    auto automatic = caseSettings(TournamentSystem::groupsPlayoff, 8, 557311, setsRule(2, 11, 0));
    automatic.groupCount = 2;
    automatic.advancePerGroup = 2;
    cases.push_back({"groups-playoff-automatic", automatic});
    auto byHand = caseSettings(TournamentSystem::groupsPlayoff, 7, 309172, {ScoringMode::firstToWins, 2});
    byHand.groupCount = 2;
    byHand.advancePerGroup = 2;
    byHand.manualPlayoffSeeding = true;
    cases.push_back({"groups-playoff-by-hand", byHand, false, false, true});
    return cases;
}

void PrintTo(const PlayedCase& c, std::ostream* out) { *out << c.name; }

struct Score {
    std::int64_t a = 0;
    std::int64_t b = 0;
    std::vector<SetScore> sets;
};

// One tournament played from its case; the clock is its own while it lives.
class PlayedRun {
public:
    explicit PlayedRun(const PlayedCase& c) : case_(c), dice_(c.settings.seed ^ 0x601d) {
        now_ = DateTime::fromParts(2025, 3, 14, 18, 0);
        DateTime::setClock([this] { return now_; });
        t_ = create(c.settings);
        t_.waitingPeriodMinutes = 5;
        t_.volleyballTablePoints = c.volleyballPoints;
        check_ = std::make_unique<InvariantCheck>(t_);
        for (const auto& [label, complete] : roundsByLabel()) {
            if (complete) finished_.insert(label);
        }
        documents_.push_back({"00-created", t_.encode()});
    }
    ~PlayedRun() { DateTime::setClock({}); }
    PlayedRun(const PlayedRun&) = delete;
    PlayedRun& operator=(const PlayedRun&) = delete;

    // Plays to the end; the documents after creation and each finished round.
    const std::vector<std::pair<std::string, std::string>>& play() {
        for (int step = 0; !t_.completed; ++step) {
            if (step > 400) throw std::runtime_error("no end after 400 steps");
            now_ = now_.plusMicroseconds(1'000'000 * (60 + dice_.below(120)));
            if (case_.lateEntrant && !lateDone_) addLate();
            if (manualPlayoffDue()) seedPlayoffByHand();
            callMatches();
            const auto playing = playingIds();
            if (playing.empty()) throw std::runtime_error("stalled with nothing to play");
            playMatch(playing[dice_.below(playing.size())]);
            if (!disqualified_ && documents_.size() > 1) disqualify();
        }
        if (!noShowDone_ || !undoDone_ || !disqualified_ || lateDone_ != case_.lateEntrant) {
            throw std::runtime_error("the sequence missed one of its events");
        }
        check_->atEnd(t_);
        return documents_;
    }

    const Tournament& tournament() const { return t_; }

private:
    const PlayedCase& case_;
    DrawRandom dice_;
    DateTime now_;
    Tournament t_;
    std::unique_ptr<InvariantCheck> check_;
    std::set<std::string> finished_;
    std::vector<std::pair<std::string, std::string>> documents_;
    bool lateDone_ = false;
    bool noShowDone_ = false;
    bool undoDone_ = false;
    bool disqualified_ = false;
    int results_ = 0;

    void changed(const std::string& change, bool mayGrow = false) {
        check_->after(t_, change, mayGrow);
        std::vector<std::string> labels;
        for (const auto& [label, complete] : roundsByLabel()) {
            if (complete && finished_.insert(label).second) labels.push_back(label);
        }
        if (labels.empty()) return;
        std::string name = (documents_.size() < 10 ? "0" : "") + std::to_string(documents_.size());
        for (const auto& label : labels) name += "-" + label;
        documents_.push_back({name, t_.encode()});
    }

    // A round of one kind (the stage, the side, the system) by its number;
    // complete when every match of it is.
    std::string label(const TournamentMatch& m) const {
        const auto round = std::to_string(m.round);
        if (m.stage == TournamentStage::group) return "G" + round;
        if (m.stage == TournamentStage::playoff) return "P" + round;
        switch (t_.system) {
            case TournamentSystem::doubleElimination:
                if (m.bracketSide == BracketSide::grandFinal) return m.id;
                return (m.bracketSide == BracketSide::losers ? "L" : "W") + round;
            case TournamentSystem::roundRobin:
                return "RR" + round;
            case TournamentSystem::swiss:
                return "SW" + round;
            default:
                return (t_.randomDrawEachRound ? "UKR" : "R") + round;
        }
    }
    std::map<std::string, bool> roundsByLabel() const {
        std::map<std::string, bool> complete;
        for (const auto& m : t_.matches) {
            const auto [at, added] = complete.emplace(label(m), true);
            at->second = at->second && m.status == MatchStatus::completed;
        }
        return complete;
    }

    std::vector<std::string> playingIds() const {
        std::vector<std::string> ids;
        for (const auto& m : t_.matches) {
            if (m.status == MatchStatus::playing) ids.push_back(m.id);
        }
        return ids;
    }

    bool manualPlayoffDue() const {
        if (!t_.manualPlayoffSeeding) return false;
        return std::all_of(t_.matches.begin(), t_.matches.end(), [](const auto& m) {
            return m.stage == TournamentStage::group && m.status == MatchStatus::completed;
        });
    }

    void addLate() {
        Participant late;
        late.id = "late-1";
        late.name = "Opozdilec";
        late.strengthClass = StrengthClass::b;
        addLateParticipant(t_, late);
        lateDone_ = true;
        changed("adding the late entrant", true);
    }

    void seedPlayoffByHand() {
        auto order = playoffQualifierIds(t_);
        dice_.shuffle(order);
        createManualPlayoff(t_, order);
        changed("seeding the playoff by hand", true);
    }

    void callMatches() {
        for (;;) {
            const auto station = std::find_if(t_.stations.begin(), t_.stations.end(),
                                              [](const auto& s) { return s.status == StationStatus::free; });
            const auto playable = playableMatches(t_);
            if (station == t_.stations.end() || playable.empty()) return;
            std::optional<TournamentMatch> selected;
            if (dice_.below(4) == 0) selected = playable[dice_.below(playable.size())];
            const auto called = assignNext(t_, *station, selected);
            changed("calling " + called.id + " to " + station->id);
        }
    }

    void playMatch(const std::string& id) {
        if (!noShowDone_) {
            startArrivalCountdown(t_, *t_.match(id));
            changed("the countdown of " + id);
            now_ = now_.plusMicroseconds(t_.waitingPeriodMinutes * 60'000'000 + 1);
            const auto match = *t_.match(id);
            if (!arrivalTimeExpired(match)) throw std::runtime_error("the countdown of " + id + " did not expire");
            enterForfeit(t_, match, *match.slot(static_cast<int>(dice_.below(2))), "Nedostavil se v čekací době.");
            noShowDone_ = true;
            changed("the no-show forfeit of " + id);
            return;
        }
        confirmMatchStarted(t_, *t_.match(id));
        changed("the start of " + id);
        if (results_ == 2 && !undoDone_) {
            // A result typed wrongly and taken back: the stored document before it returns.
            const auto before = t_.encode();
            enter(id);
            t_ = Tournament::decode(before);
            undoDone_ = true;
            changed("the undo of the result of " + id, true);
        }
        enter(id);
        ++results_;
    }

    void enter(const std::string& id) {
        const auto& match = *t_.match(id);
        int winner = static_cast<int>(dice_.below(2));
        // The losers' champion takes the first grand final, so the repeat is played.
        if (id == "GF1" && t_.grandFinalMode == GrandFinalMode::resetIfLoserWins) winner = 1;
        const auto score = scoreFor(effectiveScoringRule(t_, match), allowDraw(t_, match), winner);
        enterResult(t_, match, score.a, score.b, score.sets);
        changed("the result " + std::to_string(score.a) + ":" + std::to_string(score.b) + " of " + id);
    }

    Score scoreFor(const ScoringRule& rule, bool draws, int winner) {
        Score s;
        const auto split = [&](std::int64_t high, std::int64_t low) {
            s.a = winner == 0 ? high : low;
            s.b = winner == 0 ? low : high;
        };
        if (rule.detailMode == ScoreDetailMode::sets) {
            const auto need = rule.value;
            auto lost = static_cast<std::int64_t>(dice_.below(static_cast<std::uint64_t>(need)));
            std::int64_t won = 0;
            while (won < need) {
                const auto number = static_cast<std::int64_t>(s.sets.size()) + 1;
                const auto target =
                    number == 2 * need - 1 && rule.decidingSetTarget > 0 ? rule.decidingSetTarget : rule.setTarget;
                // The loser's sets all come before the winner's last one.
                const bool winnerTakes = lost == 0 || (won < need - 1 && dice_.below(2) == 0);
                if (winnerTakes) {
                    ++won;
                } else {
                    --lost;
                }
                const auto other = static_cast<std::int64_t>(dice_.below(static_cast<std::uint64_t>(target - 1)));
                const bool aTakes = (winner == 0) == winnerTakes;
                s.sets.push_back(aTakes ? SetScore{target, other} : SetScore{other, target});
                (aTakes ? s.a : s.b) += 1;
            }
            return s;
        }
        switch (rule.mode) {
            case ScoringMode::unrestricted:
                if (draws && dice_.below(4) == 0) {
                    s.a = s.b = static_cast<std::int64_t>(dice_.below(4));
                } else {
                    const auto high = 1 + static_cast<std::int64_t>(dice_.below(5));
                    split(high, static_cast<std::int64_t>(dice_.below(static_cast<std::uint64_t>(high))));
                }
                break;
            case ScoringMode::firstToWins:
            case ScoringMode::targetScore:
                split(rule.value, static_cast<std::int64_t>(dice_.below(static_cast<std::uint64_t>(rule.value))));
                break;
            case ScoringMode::fixedTotal:
                if (draws && rule.value % 2 == 0 && dice_.below(4) == 0) {
                    s.a = s.b = rule.value / 2;
                } else {
                    const auto high =
                        rule.value / 2 + 1 +
                        static_cast<std::int64_t>(dice_.below(static_cast<std::uint64_t>(rule.value / 2)));
                    split(high, rule.value - high);
                }
                break;
        }
        return s;
    }

    void disqualify() {
        const auto active = activeParticipantIds(t_);
        if (active.empty()) return;
        const auto id = *std::next(active.begin(), static_cast<std::ptrdiff_t>(dice_.below(active.size())));
        disqualifyParticipant(t_, id, "Nesportovní chování", case_.alsoPlayed);
        disqualified_ = true;
        changed("the disqualification of " + id);
    }
};

// The table computed here from the matches alone: points by the tournament's
// table points (or the volleyball points), Buchholz for Swiss, then the score
// difference, the scored points and the name.
std::vector<std::pair<std::string, std::int64_t>> expectedTable(const Tournament& t) {
    struct Row {
        std::string id;
        std::string name;
        std::int64_t points = 0;
        std::int64_t buchholz = 0;
        std::int64_t difference = 0;
        std::int64_t scored = 0;
    };
    std::map<std::string, Row> rows;
    for (const auto& p : t.participants) rows[p.id] = {p.id, p.name};
    const auto points = [&](std::int64_t own, std::int64_t other) -> std::int64_t {
        if (t.volleyballTablePoints && own != other) {
            if (own > other) return own == other + 1 ? 2 : 3;
            return other == own + 1 ? 1 : 0;
        }
        return own > other ? t.winPoints : own == other ? t.drawPoints : t.lossPoints;
    };
    for (const auto& m : t.matches) {
        if (!m.scoreA) continue;
        const auto a = *m.scoreA;
        const auto b = m.scoreB.value_or(0);
        auto& rowA = rows.at(*m.participantAId);
        rowA.points += points(a, b);
        rowA.difference += a - b;
        rowA.scored += a;
        if (!m.participantBId) continue;
        auto& rowB = rows.at(*m.participantBId);
        rowB.points += points(b, a);
        rowB.difference += b - a;
        rowB.scored += b;
    }
    const bool swiss = t.system == TournamentSystem::swiss;
    if (swiss) {
        for (const auto& m : t.matches) {
            if (m.status != MatchStatus::completed || !m.participantAId || !m.participantBId) continue;
            rows.at(*m.participantAId).buchholz += rows.at(*m.participantBId).points;
            rows.at(*m.participantBId).buchholz += rows.at(*m.participantAId).points;
        }
    }
    std::vector<Row> order;
    for (const auto& [id, row] : rows) order.push_back(row);
    std::sort(order.begin(), order.end(), [swiss](const Row& x, const Row& y) {
        if (x.points != y.points) return x.points > y.points;
        if (swiss && x.buchholz != y.buchholz) return x.buchholz > y.buchholz;
        if (x.difference != y.difference) return x.difference > y.difference;
        if (x.scored != y.scored) return x.scored > y.scored;
        return x.name < y.name;
    });
    std::vector<std::pair<std::string, std::int64_t>> table;
    for (const auto& row : order) table.push_back({row.id, row.points});
    return table;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class GoldenPlays : public ::testing::TestWithParam<PlayedCase> {};

TEST_P(GoldenPlays, EveryRoundMatchesTheCommittedDocumentAndTheTablesAddUp) {
    const auto& c = GetParam();
    PlayedRun run(c);
    std::vector<std::pair<std::string, std::string>> documents;
    try {
        documents = run.play();
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    const auto& t = run.tournament();

    if (t.system == TournamentSystem::roundRobin || t.system == TournamentSystem::swiss) {
        const auto expected = expectedTable(t);
        std::vector<std::pair<std::string, std::int64_t>> table;
        for (const auto& row : roundRobinTable(t)) table.push_back({row.participantId, row.points});
        EXPECT_EQ(table, expected);
        std::vector<std::string> placed;
        for (const auto& entry : standings(t)) placed.push_back(*entry.participantId);
        std::vector<std::string> expectedIds;
        for (const auto& [id, points] : expected) expectedIds.push_back(id);
        EXPECT_EQ(placed, expectedIds);
    }
    if (t.system == TournamentSystem::doubleElimination) {
        const auto* repeat = t.match(std::string("GF2"));
        EXPECT_EQ(repeat != nullptr && repeat->scoreA.has_value(),
                  t.grandFinalMode == GrandFinalMode::resetIfLoserWins);
    }

    const auto folder = std::filesystem::path(ARVELO_TEST_DATA) / "golden" / "played" / c.name;
    const char* regenerate = std::getenv("ARVELO_REGENERATE_GOLDEN");
    if (regenerate != nullptr && std::string(regenerate) == "1") {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const auto& [name, text] : documents) std::ofstream(folder / (name + ".json"), std::ios::binary) << text;
        return;
    }
    std::vector<std::string> committed;
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            committed.push_back(entry.path().stem().string());
        }
    }
    std::sort(committed.begin(), committed.end());
    std::vector<std::string> names;
    for (const auto& [name, text] : documents) names.push_back(name);
    ASSERT_EQ(committed, names) << "the rounds changed; if on purpose, run scripts/regenerate-golden";
    for (const auto& [name, text] : documents) {
        EXPECT_TRUE(readFile(folder / (name + ".json")) == text)
            << c.name << "/" << name << " changed; if on purpose, run scripts/regenerate-golden";
    }
}

INSTANTIATE_TEST_SUITE_P(Engine, GoldenPlays, ::testing::ValuesIn(playedCases()), [](const auto& info) {
    std::string name;
    for (const char ch : info.param.name) name += ch == '-' ? '_' : ch;
    return name;
});

}  // namespace
}  // namespace arvelo::test
