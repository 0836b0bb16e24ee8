// Reading a phone's report: the body's form, the result dialog's validation
// with its messages, and whether a report still fits the tournament.
#include <gtest/gtest.h>

#include "i18n/language_text.h"
#include "phones/phone_token.h"
#include "phones/result_report.h"
#include "phones_fixture.h"

namespace arvelo::phones {
namespace {

// The stamp is computed from the match passed in, so the body keeps describing the call that m
// shows, even when it is parsed against a changed copy of the tournament. It carries no setScores;
// tests that need them add the key.
Json bodyFor(const TournamentMatch& m, std::int64_t a, std::int64_t b) {
    return {{"reportId", "report-0001"}, {"matchId", m.id}, {"matchStamp", matchStamp(m)},
            {"reporterSlot", 0},         {"scoreA", a},     {"scoreB", b}};
}

TEST(ResultReport, AValidReportIsReadWithItsScores) {
    const Tournament t = test::knockout();
    const TournamentMatch& m = test::onFirstStation(t);
    const ParsedReport parsed = parseReport(bodyFor(m, 3, 1).dump(), t);
    ASSERT_TRUE(parsed.report);
    EXPECT_EQ(parsed.report->reportId, "report-0001");
    EXPECT_EQ(parsed.report->matchId, m.id);
    EXPECT_EQ(parsed.report->scoreA, 3);
    EXPECT_EQ(parsed.report->scoreB, 1);
    EXPECT_TRUE(parsed.report->setScores.empty());
}

TEST(ResultReport, BodiesThatAreNoReportAreRefusedAs400) {
    const Tournament t = test::knockout();
    const Json good = bodyFor(test::onFirstStation(t), 3, 1);
    // Works on a copy of good, so a body differs from a readable report in one field only and a
    // refusal can be put down to that field.
    const auto with = [&good](const char* key, Json value) {
        Json body = good;
        body[key] = std::move(value);
        return body.dump();
    };
    // A key that is absent is a different input from one with a wrong value, so it needs its own
    // helper.
    const auto without = [&good](const char* key) {
        Json body = good;
        body.erase(key);
        return body.dump();
    };
    // The first five are not complete JSON objects. The rest break one field each: 3.5 is a number
    // but not whole, 99999999999 does not fit in 32 bits, and a set written as [21, 15] is not an
    // object with a and b. An unknown key is refused as well.
    const std::vector<std::string> bodies = {
        "",
        "{",
        "[]",
        "null",
        "{\"reportId\": \"report-0001\"",
        with("reportId", "short"),
        with("reportId", "bad id with spaces"),
        with("reportId", std::string(65, 'a')),
        with("reportId", 12345678),
        without("matchId"),
        with("matchStamp", 5),
        with("reporterSlot", 2),
        with("reporterSlot", "0"),
        with("scoreA", 3.5),
        with("scoreA", "3"),
        with("scoreB", 99999999999),
        with("setScores", Json::array({Json::array({21, 15})})),
        with("setScores", Json(std::vector<Json>(16, Json{{"a", 21}, {"b", 15}}))),
        with("extra", true),
    };
    for (const std::string& body : bodies) {
        const ParsedReport parsed = parseReport(body, t);
        EXPECT_FALSE(parsed.report) << body;
        EXPECT_EQ(parsed.refusal.httpStatus, 400) << body;
        EXPECT_EQ(parsed.refusal.error.czech, "Hlášení výsledku nelze přečíst.") << body;
    }
}

TEST(ResultReport, ScoresAreCheckedWithTheResultDialogsMessages) {
    const Tournament t = test::knockout();
    const TournamentMatch& m = test::onFirstStation(t);
    // These bodies can be read, so the answer is 422 and not 400. With a target of 3, 4:1
    // overshoots and 2:1 falls short, while 2:2 gets the message about draws and not the one about
    // the target.
    const struct {
        std::int64_t a, b;
        std::string message;
    } cases[] = {
        {-1, 3, "Skóre nesmí být záporné."},
        {2, 2, "Eliminační zápas nemůže skončit remízou."},
        {4, 1, "Vítěz musí dosáhnout přesně 3; poražený méně."},
        {2, 1, "Vítěz musí dosáhnout přesně 3; poražený méně."},
    };
    for (const auto& c : cases) {
        const ParsedReport parsed = parseReport(bodyFor(m, c.a, c.b).dump(), t);
        EXPECT_FALSE(parsed.report);
        EXPECT_EQ(parsed.refusal.httpStatus, 422);
        EXPECT_EQ(parsed.refusal.error.czech, c.message);
        // The id is filled in even though there is no report, so a refusal can still be matched to
        // what was sent.
        EXPECT_EQ(parsed.reportId, "report-0001");
        EXPECT_NE(translate(c.message, AppLanguage::english), c.message) << "no English for " << c.message;
    }
    // A missing score counts as a field not filled in and gets the dialog's message, unlike a
    // missing matchId, which makes the body unreadable.
    Json missing = bodyFor(m, 3, 1);
    missing.erase("scoreB");
    EXPECT_EQ(parseReport(missing.dump(), t).refusal.error.czech, "Zadejte obě číselné hodnoty.");
}

TEST(ResultReport, WithSetsTheMatchScoreIsTheSetsWon) {
    const Tournament t = test::setsRoundRobin();
    const TournamentMatch& m = test::onFirstStation(t);
    // The 0:0 sent here must be replaced by the count from the sets: A takes 21:15, B takes 21:18,
    // and A takes the deciding set 15:13, which gives 2:1.
    Json body = bodyFor(m, 0, 0);
    body["setScores"] = Json::array({{{"a", 21}, {"b", 15}}, {{"a", 18}, {"b", 21}}, {{"a", 15}, {"b", 13}}});
    const ParsedReport parsed = parseReport(body.dump(), t);
    ASSERT_TRUE(parsed.report) << parsed.refusal.error.czech;
    EXPECT_EQ(parsed.report->scoreA, 2);
    EXPECT_EQ(parsed.report->scoreB, 1);
    EXPECT_EQ(parsed.report->setScores.size(), 3U);

    // 21 is reached, but the lead is 1 and two clear are needed.
    body["setScores"] = Json::array({{{"a", 21}, {"b", 20}}});
    EXPECT_EQ(parseReport(body.dump(), t).refusal.error.czech, "Set 1: vítěz musí dosáhnout alespoň 21 a vést o 2.");
    body["setScores"] = Json::array();
    EXPECT_EQ(parseReport(body.dump(), t).refusal.error.czech, "Zadejte výsledky jednotlivých setů.");
}

TEST(ResultReport, AReportIsCurrentOnlyForTheCallThePhoneSaw) {
    const Tournament playing = test::knockout();
    const TournamentMatch& m = test::onFirstStation(playing);
    // m refers into playing, so playing itself stays untouched and the later states are made in
    // copies.
    const ResultReport report{.reportId = "report-0001", .matchId = m.id, .matchStamp = matchStamp(m)};

    Tournament scored = playing;
    TournamentEngine::enterResult(scored, m, 3, 0);
    // Undone: the call taken back, the match ready again; then called anew
    // to the other board.
    Tournament undone = playing;
    {
        // The match and the station point at each other, so both ends are cleared by hand;
        // otherwise the board would still hold a match that is ready again.
        TournamentMatch& back = *undone.match(m.id);
        back.status = MatchStatus::ready;
        back.stationId.reset();
        back.startedAt.reset();
        undone.stations[0].status = StationStatus::free;
        undone.stations[0].matchId.reset();
    }
    // Copied only after the call was taken back, so the match can be called a second time.
    Tournament elsewhere = undone;
    const TournamentMatch recalled =
        TournamentEngine::assignNext(elsewhere, elsewhere.stations[1], *elsewhere.match(m.id));
    TournamentEngine::confirmMatchStarted(elsewhere, recalled);
    // The same board as the phone saw, but without confirmMatchStarted, so being on the right
    // board is not enough.
    Tournament notStarted = undone;
    TournamentEngine::assignNext(notStarted, notStarted.stations[0], *notStarted.match(m.id));

    const struct {
        const char* what;
        const Tournament& tournament;
        bool current;
    } cases[] = {
        {"as seen", playing, true},
        {"scored meanwhile", scored, false},
        {"undone", undone, false},
        {"called elsewhere", elsewhere, false},
        {"called, not started", notStarted, false},
    };
    for (const auto& c : cases) EXPECT_EQ(reportIsCurrent(report, c.tournament), c.current) << c.what;

    // An id the tournament does not know makes the report out of date and is no error.
    ResultReport unknown = report;
    unknown.matchId = "no-such-match";
    EXPECT_FALSE(reportIsCurrent(unknown, playing));
    // 3:0 is a valid score, so the 409 comes from the match having been scored already and not
    // from the score check.
    const ParsedReport late = parseReport(bodyFor(m, 3, 0).dump(), scored);
    EXPECT_EQ(late.refusal.httpStatus, 409);
    EXPECT_EQ(late.reportId, "report-0001");
}

TEST(PhoneToken, TokensAreLongRandomAndUrlSafe) {
    const std::string first = newToken(), second = newToken();
    EXPECT_EQ(first.size(), 32U);
    EXPECT_NE(first, second);
    // std::isalnum is undefined for negative values, which a plain char may have, hence the cast.
    for (char c : first) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') << c;
    EXPECT_TRUE(sameToken(first, first));
    EXPECT_FALSE(sameToken(second, first));
    // A prefix and an extension of the right token must both fail, so the length counts too.
    EXPECT_FALSE(sameToken(first.substr(0, 31), first));
    EXPECT_FALSE(sameToken(first + "x", first));
    // Equal as text, yet no match: otherwise an absent token would fit another absent one.
    EXPECT_FALSE(sameToken("", ""));
}

}  // namespace
}  // namespace arvelo::phones
