// Known-answer draws: the documents of tournaments created from fixed seeds
// are committed and must come out byte for byte the same, so that a change
// that would alter an organiser's draw is noticed. Run the test program with
// ARVELO_REGENERATE_GOLDEN=1 (scripts/regenerate-golden) to rewrite them on
// purpose.

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine_fixture.h"

namespace arvelo::test {
namespace {

// Pairs the name of a committed document, without folder or extension, with the settings it is
// drawn from.
struct GoldenCase {
    std::string file;
    CreateSettings settings;
};

// Strength classes mixed so that the seeded ranking is exercised too.
CreateSettings goldenSettings(TournamentSystem system, int participants) {
    // One fixed seed serves every case, so a changed document points to the settings or the engine
    // and not to chance.
    auto settings = settingsFor(system, participants, 20250314);
    for (std::size_t i = 0; i < settings.participants.size(); ++i) {
        // The formula cycles through 3, 2, 1, 0, so neighbouring participants always differ in
        // class; with two participants only 3 and 2 occur.
        settings.participants[i].strengthClass = static_cast<StrengthClass>((i * 7 + 3) % 4);
    }
    return settings;
}

// Each name must stay unique, because it becomes the path of the document: two cases sharing one
// would overwrite each other on a rewrite. A new case fails until its document has been generated.
std::vector<GoldenCase> goldenCases() {
    std::vector<GoldenCase> cases;
    for (const int n : {2, 3, 5, 8, 13, 64}) {
        auto seeded = goldenSettings(TournamentSystem::singleElimination, n);
        cases.push_back({"single-elimination-seeded-" + std::to_string(n), seeded});
        // The case pushed above holds its own copy of the settings, so switching the flag on here
        // leaves it seeded.
        seeded.randomDrawEachRound = true;
        cases.push_back({"single-elimination-new-draw-" + std::to_string(n), seeded});
    }
    for (const int n : {3, 8, 13, 64}) {
        cases.push_back(
            {"double-elimination-" + std::to_string(n), goldenSettings(TournamentSystem::doubleElimination, n)});
    }
    auto single = goldenSettings(TournamentSystem::doubleElimination, 13);
    single.grandFinalMode = GrandFinalMode::singleMatchCustom;
    single.grandFinalScoringRule = ScoringRule{ScoringMode::firstToWins, 5};
    cases.push_back({"double-elimination-single-final-13", single});
    for (const int n : {3, 15}) {
        cases.push_back({"round-robin-" + std::to_string(n), goldenSettings(TournamentSystem::roundRobin, n)});
    }
    // Ten in four groups gives uneven groups, sixteen in eight gives pairs. Two advance from each,
    // so 8 and 16 qualify: both powers of two, the second equal to the whole field.
    for (const auto& [n, groups] : {std::pair{10, 4}, std::pair{16, 8}}) {
        auto grouped = goldenSettings(TournamentSystem::groupsPlayoff, n);
        grouped.groupCount = groups;
        grouped.advancePerGroup = 2;
        cases.push_back({"groups-" + std::to_string(n) + "-in-" + std::to_string(groups), grouped});
    }
    for (const int n : {5, 64}) {
        auto swiss = goldenSettings(TournamentSystem::swiss, n);
        // Only creation is captured, so the document holds the first round; later rounds are
        // paired from results.
        swiss.swissRounds = 6;
        cases.push_back({"swiss-round-1-" + std::to_string(n), swiss});
    }
    return cases;
}

std::string readFile(const std::string& path) {
    // Binary mode on both the reading and the writing side keeps line endings untranslated, which
    // a byte for byte comparison needs. A file that cannot be opened yields an empty string, and
    // the test reports that as missing.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class GoldenDraws : public EngineTest {};

TEST_F(GoldenDraws, CreatedDocumentsMatchTheCommittedOnes) {
    const char* regenerate = std::getenv("ARVELO_REGENERATE_GOLDEN");
    // Only the exact value 1 rewrites; unset or anything else compares. The null test must come
    // first, since a std::string cannot be built from a null pointer.
    const bool rewrite = regenerate != nullptr && std::string(regenerate) == "1";
    for (const auto& c : goldenCases()) {
        SCOPED_TRACE(c.file);
        const auto path = std::string(ARVELO_TEST_DATA) + "/golden/" + c.file + ".json";
        const auto document = TournamentEngine::create(c.settings).encode();
        if (rewrite) {
            // The temporary stream is closed at the end of this statement, so the document is
            // flushed before the next case starts.
            std::ofstream(path, std::ios::binary) << document;
            continue;
        }
        const auto committed = readFile(path);
        ASSERT_FALSE(committed.empty()) << "missing " << path << "; run scripts/regenerate-golden";
        // Comparing inside EXPECT_TRUE keeps two whole documents out of the failure output, and
        // the loop goes on, so every changed draw is listed. The assertion above instead stops at
        // the first missing file.
        EXPECT_TRUE(committed == document) << "the draw changed; if on purpose, run scripts/regenerate-golden";
    }
}

}  // namespace
}  // namespace arvelo::test
