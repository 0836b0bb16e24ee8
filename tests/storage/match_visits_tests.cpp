// Visits of a match scored at the board: durable as they arrive, applied
// once, not part of the organiser's undo, and the match's legs once its
// result is stored.

#include <gtest/gtest.h>

#include "scoring/x01_match.h"
#include "storage/app_database.h"
#include "storage_fixtures.h"

namespace arvelo {
namespace {

using test::RawDatabase;
using test::TempFolder;

// A leg of 301 can be won in three visits: 180 leaves 121, and 60 + 11 + 50 takes the 121, with
// the bull as the double that the out rule asks for.
constexpr X01Settings settings{301, X01OutRule::doubleOut, X01InRule::straightIn};

// The match names its station and the station names its match, so both sides of the link must be
// set together. The test for the result starts from this same state.
Tournament playingTournament() {
    Tournament t = test::smallTournament("t1");
    t.x01 = settings;
    TournamentMatch m;
    m.id = "R1M1";
    m.round = 1;
    m.participantAId = "p1";
    m.participantBId = "p2";
    m.status = MatchStatus::playing;
    m.stationId = "S1";
    t.matches.push_back(m);
    t.stations[0].status = StationStatus::occupied;
    t.stations[0].matchId = "R1M1";
    return t;
}

// A first-to-2 match of 301 dart by dart, each visit as storage gets it.
std::vector<MatchVisit> playedVisits(x01::X01Match& match) {
    const Dart t20{20, 3}, s20{20, 1}, d20{20, 2}, s11{11, 1}, bull{25, 2};
    // Leg 3 in numbers: A has 121 left and throws 60 and 60, which leaves 1. No double ends a leg
    // from there, so the visit is a bust after two darts and A still has 121 for the last visit.
    // With A winning legs 1 and 3 the match ends 2:1 after eleven visits.
    const std::vector<std::vector<Dart>> throws = {
        {t20, t20, t20}, {s20, s20, s20}, {t20, s11, bull},                   // leg 1: A 180, 121 out
        {t20, t20, t20}, {t20, s20, s20}, {t20, s11, bull},                   // leg 2: B starts and wins
        {t20, t20, t20}, {s20, s20, s20}, {t20, t20},       {s20, d20, s20},  // leg 3: A busts on 1
        {t20, s11, bull}};
    std::vector<MatchVisit> visits;
    for (const auto& darts : throws) {
        // Leg and starter are read before the visit is entered, because the visit that wins a leg
        // also opens the next one. Read afterwards, the last visit of leg 1 would be filed under
        // leg 2.
        const std::int64_t leg = static_cast<std::int64_t>(match.legs().size()) - 1;
        const int starter = match.legs().back().starter;
        const ScoredVisit& v = match.enterDarts(darts, test::at(static_cast<std::int64_t>(visits.size())));
        // The place counts through the whole match and does not start again with a leg: the first
        // visit of leg 2 has place 3. Id and place both use the size before the push, so they
        // start at 0.
        visits.push_back(
            {"visit-" + std::to_string(visits.size()), static_cast<std::int64_t>(visits.size()), leg, starter, v});
    }
    return visits;
}

// The order of the members matters: the folder must exist before the database opens in it, and
// since members are destroyed in reverse, the database closes before its folder goes.
class MatchVisits : public ::testing::Test {
protected:
    TempFolder folder_;
    std::string path_ = folder_.file("visits.db");
    AppDatabase db_ = AppDatabase::openAt(path_);
};

TEST_F(MatchVisits, StoredOnceEvenWhenSentAgainAndOutsideTheUndoHistory) {
    db_.createTournament(playingTournament());
    x01::X01Match match(settings, 2, 0);
    const auto visits = playedVisits(match);
    ASSERT_TRUE(match.decided());
    for (const MatchVisit& v : visits) {
        EXPECT_TRUE(db_.storeVisit("t1", "R1M1", v)) << v.id;
        // The same id with the same content is not an error: false only says that nothing new was
        // stored, so a sender may repeat a visit.
        EXPECT_FALSE(db_.storeVisit("t1", "R1M1", v)) << v.id << " sent again";
    }
    EXPECT_EQ(db_.matchVisits("t1", "R1M1"), visits);
    EXPECT_EQ(legsOf(visits), match.finishedLegs());
    RawDatabase raw(path_);
    EXPECT_EQ(raw.integer("SELECT count(*) FROM match_visits"), static_cast<std::int64_t>(visits.size()));
    EXPECT_EQ(raw.integer("SELECT count(*) FROM tournament_changes"), 0) << "a visit is no undo step";
    EXPECT_FALSE(db_.undo("t1"));
}

TEST_F(MatchVisits, AVisitThatDoesNotFitIsRefusedAndChangesNothing) {
    db_.createTournament(playingTournament());
    x01::X01Match match(settings, 2, 0);
    auto visits = playedVisits(match);
    db_.storeVisit("t1", "R1M1", visits[0]);
    // Same id and place as the stored visit but another score, 60 for 180, so this is not a mere
    // repeat.
    MatchVisit changed = visits[0];
    changed.visit.score = 60;
    // Place 2 while only place 0 is stored: accepting it would leave a hole at place 1.
    MatchVisit gap = visits[2];
    MatchVisit takenPlace = visits[1];
    takenPlace.place = 0;
    takenPlace.id = "another";
    const auto refused = [&](const std::string& tournamentId, const MatchVisit& v) {
        try {
            db_.storeVisit(tournamentId, "R1M1", v);
        } catch (const StorageError& e) {
            return e.kind();
        }
        // Reached only when nothing was thrown, so a visit wrongly accepted fails the comparison
        // below.
        return ErrorKind::unexpected;
    };
    EXPECT_EQ(refused("t1", changed), ErrorKind::refused);
    EXPECT_EQ(refused("t1", gap), ErrorKind::refused);
    EXPECT_EQ(refused("t1", takenPlace), ErrorKind::refused);
    // This visit would be next in order, so only the unknown tournament can be the reason.
    EXPECT_EQ(refused("none", visits[1]), ErrorKind::notFound);
    EXPECT_EQ(db_.matchVisits("t1", "R1M1"), std::vector<MatchVisit>{visits[0]});
    // The scorer's undo takes the last visit back, and the place is free again.
    EXPECT_TRUE(db_.removeLastVisit("t1", "R1M1"));
    EXPECT_FALSE(db_.removeLastVisit("t1", "R1M1"));
    EXPECT_TRUE(db_.storeVisit("t1", "R1M1", changed));
}

TEST_F(MatchVisits, TheResultTakesThemIntoItsLegsAndUndoingItKeepsThem) {
    const Tournament playing = playingTournament();
    db_.createTournament(playing);
    x01::X01Match match(settings, 2, 0);
    const auto visits = playedVisits(match);
    for (const MatchVisit& v : visits) db_.storeVisit("t1", "R1M1", v);

    Tournament decided = playing;
    TournamentMatch& m = decided.matches[0];
    // The legs are built from what storage returns, not from the match in memory, so the result
    // depends on the stored visits alone.
    m.legs = legsOf(db_.matchVisits("t1", "R1M1"));
    m.status = MatchStatus::completed;
    m.scoreA = match.legsWon(0);
    m.scoreB = match.legsWon(1);
    m.winnerId = "p1";
    db_.saveTournament(decided);
    EXPECT_EQ(db_.tournament("t1")->matches[0].legs, match.finishedLegs());

    // The save of the result is the one step to undo. It brings back the document without legs,
    // while the visits stay stored beside it.
    const auto back = db_.undo("t1");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->matches[0].status, MatchStatus::playing);
    EXPECT_TRUE(back->matches[0].legs.empty());
    EXPECT_EQ(db_.matchVisits("t1", "R1M1"), visits);
    // Play resumes where it was: the stored visits give the same match.
    const auto resumed = x01::X01Match::replay(settings, 2, legsOf(db_.matchVisits("t1", "R1M1")));
    EXPECT_EQ(resumed.legs(), match.legs());

    db_.deleteTournament("t1");
    EXPECT_EQ(RawDatabase(path_).integer("SELECT count(*) FROM match_visits"), 0);
}

TEST(MatchVisitsFile, AVersion5FileGetsTheTableAndKeepsItsTournaments) {
    TempFolder folder;
    const std::string path = folder.file("v5.db");
    {
        AppDatabase db = AppDatabase::openAt(path);
        db.createTournament(playingTournament());
    }
    {
        // An older file is imitated by taking away the table and setting the version number back.
        // The block above has closed the database first, so that the next opening starts from the
        // file as changed here.
        RawDatabase raw(path);
        raw.exec("DROP TABLE match_visits");
        raw.exec("PRAGMA user_version = 5");
    }
    AppDatabase db = AppDatabase::openAt(path);
    EXPECT_EQ(RawDatabase(path).integer("PRAGMA user_version"), 6);
    EXPECT_EQ(db.tournament("t1")->matches[0].status, MatchStatus::playing);
    x01::X01Match match(settings, 2, 0);
    // A stored visit shows that the table is back and usable, which the version number alone would
    // not.
    EXPECT_TRUE(db.storeVisit("t1", "R1M1", playedVisits(match)[0]));
}

}  // namespace
}  // namespace arvelo
