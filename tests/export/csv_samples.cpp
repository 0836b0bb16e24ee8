// Writes the CSV files of finished tournaments of every system into the
// folder given as the only argument, for reading back by an independent parser.

#include <fstream>
#include <iostream>
#include <string>

#include "csv_fixtures.h"
#include "export/tournament_csv.h"

namespace {

using namespace arvelo;

// Names that a careless writer would break or a spreadsheet would run.
Tournament sample(TournamentSystem system, int participantCount) {
    Tournament t = test::createdTournament(system, participantCount);
    t.name = "Pohár \"Jaro\"";
    const char* names[] = {"Nový; \"Petr\"\nNovák", "=SUM(A1:A9)", "-Jana", "@Eva"};
    for (int i = 0; i < participantCount; ++i) t.participants[i].name = names[i];
    test::playToTheEnd(t);
    // The last match between two participants gets set scores.
    for (auto m = t.matches.rbegin(); m != t.matches.rend(); ++m) {
        if (m->participantAId && m->participantBId && m->scoreA) {
            m->setScores = {{21, 15}, {21, 18}};
            break;
        }
    }
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: csv_samples <folder>\n";
        return 2;
    }
    const std::pair<const char*, TournamentSystem> systems[] = {
        {"singleElimination", TournamentSystem::singleElimination},
        {"doubleElimination", TournamentSystem::doubleElimination},
        {"roundRobin", TournamentSystem::roundRobin},
        {"swiss", TournamentSystem::swiss},
        {"groupsPlayoff", TournamentSystem::groupsPlayoff},
    };
    for (const auto& [name, system] : systems) {
        std::ofstream file(std::string(argv[1]) + "/" + name + ".csv", std::ios::binary);
        file << tournamentCsv(sample(system, system == TournamentSystem::groupsPlayoff ? 4 : 3));
        if (!file) {
            std::cerr << "cannot write " << name << "\n";
            return 1;
        }
    }
    return 0;
}
