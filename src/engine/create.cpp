/*
 * Starts a new tournament of any system. create checks the participant count and hands the
 * settings to the creator of the chosen system. The other functions are building blocks for such
 * creators: baseTournament copies the common settings and builds the stations, and
 * rankedParticipants gives a seeding order.
 */
#include "engine/create.h"

#include <string>

#include "engine/engine_error.h"
#include "engine/internal.h"
#include "engine/stations.h"

namespace arvelo::TournamentEngine {

// Puts class a before b, c and d and shuffles only within a class. With two players in a and one
// in b, the draw decides ranks 1 and 2, while the b player comes third whatever the seed.
std::vector<Participant> rankedParticipants(const std::vector<Participant>& participants, std::int64_t seed) {
    // One generator runs through all four classes, so changing the order of the loop can change
    // the ranking that a seed gives.
    DrawRandom random(seed);
    std::vector<Participant> ranked;
    ranked.reserve(participants.size());
    for (const auto strength : {StrengthClass::a, StrengthClass::b, StrengthClass::c, StrengthClass::d}) {
        std::vector<Participant> sameClass;
        for (const auto& participant : participants) {
            if (participant.strengthClass == strength) sameClass.push_back(participant);
        }
        random.shuffle(sameClass);
        // Only the copies in sameClass are moved from; the caller's list stays intact.
        for (auto& participant : sameClass) ranked.push_back(std::move(participant));
    }
    return ranked;
}

std::vector<PlayingStation> createStations(const std::string& sport, std::int64_t count) {
    std::vector<PlayingStation> stations;
    // A count of 0 or less gives no stations; 3 gives the ids S1, S2 and S3.
    for (std::int64_t number = 1; number <= count; ++number) {
        PlayingStation station;
        station.id = "S" + std::to_string(number);
        station.name = stationName(sport, number);
        stations.push_back(std::move(station));
    }
    return stations;
}

Tournament baseTournament(const CreateSettings& settings) {
    Tournament tournament;
    tournament.id = settings.id;
    tournament.name = settings.name;
    tournament.date = settings.date;
    tournament.sport = settings.sport;
    tournament.participantType = settings.participantType;
    tournament.seed = settings.seed;
    // The participants keep the order of the settings; a creator's ranking shows only in the
    // matches built from it.
    tournament.participants = settings.participants;
    tournament.stations = createStations(settings.sport, settings.stationCount);
    tournament.scoringRule = settings.scoringRule;
    tournament.system = settings.system;
    tournament.updatedAt = DateTime::now();
    return tournament;
}

Tournament create(const CreateSettings& settings) {
    const auto count = settings.participants.size();
    // This is the range common to all systems; createDouble raises the lower limit to 3 itself.
    if (count < 2 || count > 64) throw ArgumentError("Počet účastníků musí být 2 až 64.");
    switch (settings.system) {
        case TournamentSystem::singleElimination:
            return settings.randomDrawEachRound ? createRandomDrawElimination(settings)
                                                : createSingleElimination(settings);
        case TournamentSystem::doubleElimination:
            return createDouble(settings);
        case TournamentSystem::roundRobin:
            return createRoundRobin(settings);
        case TournamentSystem::swiss:
            return createSwiss(settings);
        case TournamentSystem::groupsPlayoff:
            return createGroupsPlayoff(settings);
    }
    throw ArgumentError("Neznámý turnajový systém.");
}

}  // namespace arvelo::TournamentEngine
