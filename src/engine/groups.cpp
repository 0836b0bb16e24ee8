/*
 * Builds the group stage of a groups-and-playoff tournament and reads it back. Creation checks the
 * sizes, deals the ranked participants into groups and turns each group's circle schedule into
 * matches. Membership is kept only in the matches, through their stage and group letter, so the
 * table and the list of groups are both derived from them.
 */
#include "engine/groups.h"

#include <algorithm>

#include "engine/engine_error.h"
#include "engine/internal.h"

namespace arvelo::TournamentEngine {

namespace {

// Clearing the lowest set bit leaves zero only for a power of two: 8 & 7 is 0, while 6 & 5 is 4.
bool isPowerOfTwo(std::int64_t v) { return v > 0 && (v & (v - 1)) == 0; }

}  // namespace

Tournament createGroupsPlayoff(const CreateSettings& settings) {
    const auto n = static_cast<std::int64_t>(settings.participants.size());
    const std::int64_t groups = settings.groupCount;
    if (groups < 2 || groups > 8 || n < 2 * groups)
        throw ArgumentError("Zvolte 2 až 8 skupin, v každé musí být alespoň 2 účastníci.");
    // The total must be a power of two, so only 2, 4 or 8 groups can pass: three groups fail with
    // any number advancing. Group sizes differ by at most one, so a total within n also means each
    // group has enough members.
    const std::int64_t advancing = settings.advancePerGroup;
    // Checked before multiplying so that no setting can overflow the total.
    if (advancing < 1 || advancing > n || !isPowerOfTwo(advancing * groups) || advancing * groups > n)
        throw ArgumentError("Celkový počet postupujících musí být mocnina dvou a nesmí překročit počet účastníků.");

    // Snake deal: strong participants spread over the groups, row by row.
    const std::vector<Participant> ranked = rankedParticipants(settings.participants, settings.seed);
    std::vector<std::vector<std::string>> members(static_cast<std::size_t>(groups));
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        const auto row = static_cast<std::int64_t>(i) / groups;
        const auto column = static_cast<std::int64_t>(i) % groups;
        // Odd rows run backwards: with four groups, indexes 0 to 3 go to A, B, C, D and 4 to 7 to
        // D, C, B, A.
        const auto group = row % 2 == 0 ? column : groups - 1 - column;
        members[static_cast<std::size_t>(group)].push_back(ranked[i].id);
    }

    Tournament tournament = baseTournament(settings);
    tournament.winPoints = settings.winPoints;
    tournament.drawPoints = settings.drawPoints;
    tournament.lossPoints = settings.lossPoints;
    tournament.groupCount = settings.groupCount;
    tournament.advancePerGroup = settings.advancePerGroup;
    tournament.manualPlayoffSeeding = settings.manualPlayoffSeeding;
    for (std::size_t g = 0; g < members.size(); ++g) {
        const std::string letter(1, static_cast<char>('A' + g));
        for (const CirclePairing& pairing : circleSchedule(members[g])) {
            TournamentMatch match;
            // The letter keeps ids unique, as rounds and numbers repeat in each group: "GAR1M2" is
            // group A, round 1, match 2, stored at position 1.
            match.id = "G" + letter + "R" + std::to_string(pairing.round) + "M" + std::to_string(pairing.number);
            match.round = pairing.round;
            match.position = pairing.number - 1;
            match.participantAId = pairing.a;
            match.participantBId = pairing.b;
            match.status = MatchStatus::ready;
            match.stage = TournamentStage::group;
            match.groupId = letter;
            tournament.matches.push_back(std::move(match));
        }
    }
    return tournament;
}

std::vector<RoundRobinStanding> groupTable(const Tournament& tournament, const std::string& groupId) {
    // Members are gathered from both sides of the group's matches, played or not, so somebody
    // without a result still gets a row.
    std::set<std::string> ids;
    std::vector<const TournamentMatch*> matches;
    for (const TournamentMatch& m : tournament.matches) {
        if (m.stage != TournamentStage::group || m.groupId != groupId) continue;
        matches.push_back(&m);
        if (m.participantAId) ids.insert(*m.participantAId);
        if (m.participantBId) ids.insert(*m.participantBId);
    }
    return pointsTable(tournament, ids, matches, false);
}

std::vector<std::string> groupIds(const Tournament& tournament) {
    // The set drops the repeats, since each group has many matches, and supplies the order.
    std::set<std::string> ids;
    for (const TournamentMatch& m : tournament.matches)
        if (m.stage == TournamentStage::group && m.groupId) ids.insert(*m.groupId);
    return {ids.begin(), ids.end()};
}

}  // namespace arvelo::TournamentEngine
