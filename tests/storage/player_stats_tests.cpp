// Per-sport statistics of a registered player.

#include <gtest/gtest.h>

#include <random>

#include "storage/app_database.h"
#include "storage_fixtures.h"

namespace arvelo {

// GoogleTest finds this function through the namespace of its argument, so it must stay in arvelo
// and outside the unnamed namespace below. Without it a failed comparison would not print the
// figures in readable form.
void PrintTo(const PlayerSportStats& s, std::ostream* out) {
    *out << s.sport << "|" << name(s.participantType) << " tournaments " << s.tournamentCount << " matches "
         << s.matchCount << " W" << s.wins << " D" << s.draws << " L" << s.losses;
}

namespace {

using test::TempFolder;

// An absent side stands for a bye, an absent winner for a draw or a match still going on, and
// absent scores for a match decided without play.
TournamentMatch match(const char* id, OptString a, OptString b, OptString winner, OptInt scoreA, OptInt scoreB,
                      MatchStatus status = MatchStatus::completed) {
    TournamentMatch m;
    m.id = id;
    m.round = 1;
    m.participantAId = std::move(a);
    m.participantBId = std::move(b);
    m.winnerId = std::move(winner);
    m.scoreA = scoreA;
    m.scoreB = scoreB;
    m.status = status;
    return m;
}

// The small tournament's p1 is the registered player "player-1".
Tournament tournament(const char* id, const char* sport, ParticipantType type, std::int64_t updatedMinute,
                      std::vector<TournamentMatch> matches = {}) {
    // Sets the update time explicitly, because the order of the rows within a sport depends on it.
    Tournament t = test::smallTournament(id);
    t.sport = sport;
    t.participantType = type;
    t.updatedAt = test::at(updatedMinute);
    t.matches = std::move(matches);
    return t;
}

TEST(PlayerStats, CountsCompletedScoredMatchesPerSportAndParticipantType) {
    TempFolder folder;
    AppDatabase db = AppDatabase::openAt(folder.file("db"));
    db.createTournament(tournament("singles", "Šipky", ParticipantType::individual, 30,
                                   {
                                       match("win", "p1", "p2", "p1", 3, 1),
                                       match("loss as B", "p3", "p1", "p3", 3, 2),
                                       match("draw", "p1", "p4", std::nullopt, 2, 2),
                                       match("win as B", "p4", "p1", "p1", 0, 3),
                                       match("bye", "p1", std::nullopt, "p1", std::nullopt, std::nullopt),
                                       match("forfeit without scores", "p1", "p2", "p1", std::nullopt, std::nullopt),
                                       match("still playing", "p1", "p3", std::nullopt, 1, 0, MatchStatus::playing),
                                       match("others", "p2", "p3", "p2", 3, 0),
                                   }));
    Tournament pairs =
        tournament("pairs", "Šipky", ParticipantType::pair, 20, {match("pair loss", "p2", "p1", "p2", 3, 1)});
    // The registered player stands second in the pair, so the search must look at all the players
    // of a participant, not just the first.
    pairs.participants[0].playerIds = {"player-9", "player-1"};
    db.createTournament(pairs);
    // Without matches it still gives a row: one tournament and zeros for the rest.
    db.createTournament(tournament("registered only", "Badminton", ParticipantType::individual, 10));
    db.createTournament(
        tournament("older singles", "Šipky", ParticipantType::individual, 5, {match("win", "p1", "p2", "p1", 3, 0)}));
    db.createTournament(tournament("other case", "šipky", ParticipantType::individual, 4));
    Tournament without =
        tournament("without", "Volejbal", ParticipantType::team, 3, {match("m", "p2", "p3", "p2", 2, 0)});
    // Takes out the participant behind whom player-1 stands, so this sport must not appear in the
    // result, although a match was played in it.
    without.participants.erase(without.participants.begin());
    db.createTournament(without);
    db.createTournament(tournament("deleted", "Tenis", ParticipantType::individual, 2));
    db.deleteTournament("deleted");

    using T = ParticipantType;
    // The five matches of the second row are four from "singles" (two wins, a draw, a loss) and
    // one win from "older singles". The bye, the forfeit without scores, the match still playing
    // and the one between others are left out. "Šipky" and "šipky" count as two sports.
    const std::vector<PlayerSportStats> expected{
        {"Badminton", T::individual, 1, 0, 0, 0, 0},
        {"Šipky", T::individual, 2, 5, 3, 1, 1},
        {"Šipky", T::pair, 1, 1, 0, 0, 1},
        {"šipky", T::individual, 1, 0, 0, 0, 0},
    };
    EXPECT_EQ(db.playerStats("player-1"), expected);
    EXPECT_TRUE(db.playerStats("nobody").empty());

    // Rows of one sport keep the order of their most recently updated tournament.
    pairs.updatedAt = test::at(40);
    db.saveTournament(pairs);
    const auto reordered = db.playerStats("player-1");
    ASSERT_EQ(reordered.size(), 4u);
    EXPECT_EQ(reordered[1].participantType, T::pair);
    EXPECT_EQ(reordered[2].participantType, T::individual);
}

// A season of tournaments of every system, saved, undone, moved back in time,
// changed in sport or players, and deleted: after each change the kept
// figures equal those computed from every document.
TEST(PlayerStats, TheFiguresKeptOnEveryWriteEqualThoseComputedFromEveryDocument) {
    TempFolder folder;
    AppDatabase db = AppDatabase::openAt(folder.file("db"));
    // The fixed seed makes every run take the same steps, so a failure can be repeated. Adding or
    // moving a call of pick changes everything drawn after it.
    std::mt19937 random(20250314);
    // Gives a number from 0 to n - 1, so n must not be 0.
    const auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const std::vector<std::string> sports = {"Šipky", "šipky", "Badminton", "Žolíky"};
    const TournamentSystem systems[] = {TournamentSystem::singleElimination, TournamentSystem::doubleElimination,
                                        TournamentSystem::roundRobin, TournamentSystem::swiss,
                                        TournamentSystem::groupsPlayoff};
    // A small pool makes the same players return in many tournaments, so their figures add up over
    // several documents.
    constexpr int playerPool = 12;

    std::vector<std::string> stored;
    for (int n = 0; n < 40; ++n) {
        SCOPED_TRACE("tournament " + std::to_string(n));
        std::vector<Tournament> states = test::playedStates(systems[n % 5], 6 + n % 3, 30 + pick(40));
        const std::string id = "t" + std::to_string(n);
        const std::string sport = sports[pick(sports.size())];
        // The cast relies on the enum having its three values, individual, pair and team, at 0 to
        // 2.
        const auto type = static_cast<ParticipantType>(pick(3));
        // All states of a tournament get the same id, sport and type, so that saving them one
        // after another reads as the progress of one tournament.
        for (Tournament& t : states) {
            t.id = id;
            t.sport = sport;
            t.participantType = type;
            for (std::size_t i = 0; i < t.participants.size(); ++i) {
                // Pairs and teams name two players; now and then one player plays in two of them.
                t.participants[i].playerIds = {"player-" + std::to_string((n + i) % playerPool)};
                // For n = 0 participant 0 gets players 0 and 1, and participant 1 gets players 1
                // and 3, so player-1 is in two participants of one tournament.
                if (type != ParticipantType::individual)
                    t.participants[i].playerIds.push_back("player-" + std::to_string((n + 2 * i + 1) % playerPool));
            }
        }
        // Tournaments start 100 minutes apart, so without the random moves below a later one has
        // the later update time.
        std::int64_t minute = n * 100;
        // Takes the tournament by value, so the stored states keep their own time.
        const auto stamped = [&minute](Tournament t, std::int64_t step) {
            t.updatedAt = test::at(minute + step);
            return t;
        };
        db.createTournament(stamped(states[0], 0));
        for (std::size_t k = 1; k < states.size(); ++k) {
            Tournament t = stamped(states[k], static_cast<std::int64_t>(k));
            // The range of 0 to 3999 covers the whole season of 40 times 100 minutes, so the order
            // of the rows can change either way.
            if (pick(25) == 0) t.updatedAt = test::at(pick(4000));  // moved back, or ahead of others
            // Only this copy is changed. The next state has the first sport again, so the figures
            // must move to the other sport and back.
            if (pick(30) == 0) t.sport = sports[pick(sports.size())];
            if (pick(30) == 0) t.participants.front().playerIds = {"player-" + std::to_string(pick(playerPool))};
            db.saveTournament(t);
        }
        // Takes back up to seven steps, which may include a change of sport, players or time, so
        // the figures must follow an undo as they follow a save.
        for (std::size_t u = pick(8); u > 0; --u) db.undo(id);
        stored.push_back(id);
        if (pick(5) == 0) {
            const std::size_t gone = pick(stored.size());
            db.deleteTournament(stored[gone]);
            // A deleted id leaves the list, so it is not picked for deletion again.
            stored.erase(stored.begin() + static_cast<std::ptrdiff_t>(gone));
        }
        // Runs once for each tournament, after its saves, undos and a possible deletion, and
        // covers the whole pool, since a deletion may touch players who are not in the latest
        // tournament. The first difference ends the test, as later rounds build on the same stored
        // figures.
        for (int p = 0; p < playerPool; ++p) {
            const std::string player = "player-" + std::to_string(p);
            ASSERT_EQ(db.playerStats(player), test::statsFromEveryDocument(db, player)) << player;
        }
    }
}

}  // namespace
}  // namespace arvelo
