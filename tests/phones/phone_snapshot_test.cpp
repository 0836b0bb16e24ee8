// The live view the phones read: known answers on a small knockout.
#include <gtest/gtest.h>

#include "i18n/localization.h"
#include "phones/phone_snapshot.h"
#include "phones/result_report.h"
#include "phones_fixture.h"

namespace arvelo::phones {
namespace {

// Returns a pointer into `list`, so the list must outlive it and stay unchanged: pass a named
// value, not a temporary. No match gives nullptr. An entry without an "id" is compared as an empty
// string instead of throwing.
const Json* findById(const Json& list, const std::string& id) {
    for (const Json& item : list)
        if (item.value("id", "") == id) return &item;
    return nullptr;
}

TEST(PhoneSnapshot, StationsShowTheMatchItsStampAndTheFormsRule) {
    const Tournament t = test::knockout();
    const TournamentMatch& m = test::onFirstStation(t);
    const Json live = liveView(t, AppLanguage::czech, 7);
    EXPECT_EQ(live["version"], 7);
    EXPECT_EQ(live["tournament"]["name"], "Páteční šipky");
    EXPECT_EQ(live["tournament"]["system"], "singleElimination");
    EXPECT_EQ(live["tournament"]["elimination"], true);
    EXPECT_EQ(live["tournament"]["completed"], false);
    // ASSERT and not EXPECT: the test has to stop here on a wrong size, because indexing a const
    // JSON array past its end is undefined.
    ASSERT_EQ(live["stations"].size(), 2U);
    const Json& first = live["stations"][0];
    EXPECT_EQ(first["name"], "Terč 1");
    EXPECT_EQ(first["status"], "playing");
    EXPECT_EQ(first["match"]["id"], m.id);
    EXPECT_EQ(first["match"]["a"]["name"], t.participant(m.participantAId)->name);
    EXPECT_EQ(first["match"]["stamp"], matchStamp(m));
    // The whole object is compared, so a key added to or dropped from the rule fails here too. The
    // description comes from the same function the program uses, so this pins its place and
    // language, not its wording.
    EXPECT_EQ(first["match"]["rule"],
              (Json{{"mode", "firstToWins"},
                    {"value", 3},
                    {"sets", false},
                    {"maxSets", 0},
                    {"allowDraw", false},
                    {"description", ruleDescription(t.scoringRule, t.system, AppLanguage::czech)}}));
    EXPECT_EQ(live["stations"][1]["status"], "free");
    // A free station keeps its "match" key with a null in it; reading a missing key from a const
    // object would not be valid.
    EXPECT_TRUE(live["stations"][1]["match"].is_null());
    // The other semi-final waits for a board.
    ASSERT_EQ(live["next"].size(), 1U);
    // The match already being played is not repeated among the waiting ones.
    EXPECT_NE(live["next"][0]["id"], m.id);
}

TEST(PhoneSnapshot, FixedTextsFollowTheLanguageAndNamesStayData) {
    const Tournament t = test::knockout();
    // Whatever the program's language is, each view has its own.
    AppLocale::setLanguage(AppLanguage::english);
    // The global language is set to the opposite of the one asked for, here and for the English
    // view below. A text taken from AppLocale instead of the argument would come out in the wrong
    // language and fail.
    const Json cs = liveView(t, AppLanguage::czech, 1);
    AppLocale::setLanguage(AppLanguage::czech);
    const Json en = liveView(t, AppLanguage::english, 1);
    EXPECT_EQ(cs["language"], "cs");
    EXPECT_EQ(en["language"], "en");
    EXPECT_EQ(cs["tournament"]["sport"], "Šipky");
    EXPECT_EQ(en["tournament"]["sport"], "Darts");
    EXPECT_EQ(cs["tournament"]["systemText"], "Jedna porážka – vyřazení");
    EXPECT_EQ(cs["stations"][1]["name"], "Terč 2");
    EXPECT_EQ(en["stations"][1]["name"], "Board 2");
    EXPECT_EQ(en["tournament"]["systemText"], "Single elimination");
    EXPECT_EQ(en["stations"][0]["match"]["rule"]["description"],
              ruleDescription(t.scoringRule, t.system, AppLanguage::english));
    EXPECT_EQ(en["tournament"]["name"], "Páteční šipky");
    // Participants hold only data, so their part of the view has to be identical in both
    // languages.
    EXPECT_EQ(cs["participants"], en["participants"]);
    EXPECT_NE(findById(en["participants"], "p3"), nullptr);
    EXPECT_EQ((*findById(en["participants"], "p3"))["name"], test::markupName);
}

TEST(PhoneSnapshot, ResultsNewestFirstAndThePathsOfTheWinners) {
    Tournament t = test::knockout();
    // A copy, since entering results changes `t`. It keeps the id and the two participants; the
    // winner and the completion time have to be read through `t.match(first.id)`.
    const TournamentMatch first = test::onFirstStation(t);
    TournamentEngine::enterResult(t, first, 3, 1);
    const TournamentMatch second = TournamentEngine::assignNext(t, t.stations[1]);
    TournamentEngine::confirmMatchStarted(t, second);
    // The second result a moment later than the first.
    t.match(first.id)->completedAt = DateTime::fromParts(2026, 3, 6, 19, 30);
    const Json before = liveView(t, AppLanguage::czech, 2);
    const std::string firstWinner = *t.match(first.id)->winnerId;

    // Before the second semi-final is decided the winner of the first waits
    // for "the winner of" it.
    const Json& waiting = before["paths"][firstWinner];
    EXPECT_EQ(waiting["status"], "waiting");
    EXPECT_TRUE(waiting["opponent"].is_null());
    EXPECT_EQ(waiting["from"]["kind"], "winner");
    EXPECT_EQ(waiting["from"]["matchId"], second.id);
    EXPECT_EQ(waiting["from"]["a"]["name"], t.participant(second.participantAId)->name);
    // Somebody out has no next match.
    const std::string loser = *first.participantAId == firstWinner ? *first.participantBId : *first.participantAId;
    // The loser has no key at all in "paths", which differs from a waiting player, whose entry is
    // there with a null opponent.
    EXPECT_FALSE(before["paths"].contains(loser));
    // A player on a station: the station by id, named in each language's list of stations.
    EXPECT_EQ(before["paths"][*second.participantAId]["stationId"], t.stations[1].id);
    EXPECT_TRUE(waiting["stationId"].is_null());

    // Read again from `t`, because `second` was copied before confirmMatchStarted ran.
    TournamentEngine::enterResult(t, *t.match(second.id), 0, 3);
    t.match(second.id)->completedAt = DateTime::fromParts(2026, 3, 6, 19, 45);
    const Json after = liveView(t, AppLanguage::czech, 3);
    ASSERT_EQ(after["results"].size(), 2U);
    // 19:45 comes before 19:30 in the list, though this match was entered last.
    EXPECT_EQ(after["results"][0]["id"], second.id);
    EXPECT_EQ(after["results"][0]["scoreA"], 0);
    EXPECT_EQ(after["results"][0]["scoreB"], 3);
    // The winner is given as a side, not as a participant id: with 0:3 it is "b".
    EXPECT_EQ(after["results"][0]["winner"], "b");
    EXPECT_EQ(after["results"][1]["id"], first.id);
    // The same path had a null opponent before; with both semi-finals decided it names the other
    // winner.
    EXPECT_EQ(after["paths"][firstWinner]["opponent"]["id"], *t.match(second.id)->winnerId);
    // The engine's standings: both semi-final losers share 3.–4.
    ASSERT_EQ(after["standings"]["places"].size(), 2U);
    // The final is still unplayed, so the list starts with the shared place and has no first or
    // second yet.
    EXPECT_EQ(after["standings"]["places"][0]["place"], "3.–4.");
}

TEST(PhoneSnapshot, RoundRobinGivesItsTableAndTheSetForm) {
    const Tournament t = test::setsRoundRobin();
    const Json live = liveView(t, AppLanguage::english, 1);
    EXPECT_EQ(live["tournament"]["elimination"], false);
    // The counterpart of the knockout rule above, which has sets off, maxSets 0 and no draws.
    const Json& rule = live["stations"][0]["match"]["rule"];
    EXPECT_EQ(rule["sets"], true);
    EXPECT_EQ(rule["maxSets"], 3);
    EXPECT_EQ(rule["allowDraw"], true);
    ASSERT_EQ(live["standings"]["tables"].size(), 1U);
    EXPECT_EQ(live["standings"]["tables"][0]["rows"].size(), 4U);
    // In a table the place is a number, while the knockout standings give it as text, such as
    // "3.–4.".
    EXPECT_EQ(live["standings"]["tables"][0]["rows"][0]["place"], 1);
}

TEST(PhoneSnapshot, NamesWithQuotesAndControlCharactersStayThemselves) {
    Tournament t = test::knockout();
    // JSON text must escape quotes, backslashes and control characters, so each of these would
    // break the parse below or change the name if written raw. The closing tag needs no escape in
    // JSON but must also come back the same.
    const std::string odd = "Jan \"Šipka\" \\ Novák\n\t\x01 </script>";
    t.participants[0].name = odd;
    t.name = odd;
    const auto snapshot = buildSnapshot(t, 1);
    // Goes through the serialized text, not liveView, because only there can escaping go wrong.
    const Json live = Json::parse(snapshot->live(AppLanguage::czech));
    EXPECT_EQ(live["tournament"]["name"], odd);
    EXPECT_EQ(live["participants"][0]["name"], odd);
}

TEST(PhoneSnapshot, BothLanguagesAreReadyToSend) {
    const Tournament t = test::knockout();
    const auto snapshot = buildSnapshot(t, 9);
    EXPECT_EQ(snapshot->version, 9U);
    EXPECT_EQ(*snapshot->tournament, t);
    // Both sides are compared as parsed JSON, so spacing and key order in the text do not matter.
    // The version has to be 9 on both sides, as it is part of the view.
    EXPECT_EQ(Json::parse(snapshot->live(AppLanguage::czech)), liveView(t, AppLanguage::czech, 9));
    EXPECT_EQ(Json::parse(snapshot->live(AppLanguage::english)), liveView(t, AppLanguage::english, 9));
}

}  // namespace
}  // namespace arvelo::phones
