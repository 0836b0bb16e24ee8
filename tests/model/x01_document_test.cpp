/*
 * Checks how X01 scoring is stored in a tournament's JSON document. One tournament with scored
 * legs is built from a plain document, then encoded, searched for exact pieces of text, decoded
 * and encoded again. The same text, damaged in one place at a time, has to be refused, and a
 * document without scoring has to stay free of the scoring keys.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/document_error.h"
#include "model/domain.h"

namespace arvelo {
namespace {

constexpr const char* plainDocument =
    R"({"id":"t","name":"n","date":"2025-01-01T10:00:00.000","sport":"Šipky","participantType":"individual",)"
    R"("seed":1,"participants":[],"matches":[{"id":"R1M1","round":1,"position":0,"status":"ready"}],)"
    R"("stations":[],"updatedAt":"2025-01-01T10:00:00.000"})";

Tournament scoredTournament() {
    Tournament t = Tournament::decode(plainDocument);
    t.x01 = X01Settings{301, X01OutRule::straightOut, X01InRule::doubleIn};
    // The 250 microseconds show that the time is stored to six decimals, as "10:05:00.000250";
    // milliseconds alone would lose them.
    const DateTime at = DateTime::fromParts(2025, 1, 1, 10, 5, 0, 250);
    ScoredLeg leg{1, {}};
    leg.visits.push_back({1, 140, {}, 3, false, false, std::nullopt, at});
    // Covers what the visit before lacks: the darts one by one, a bust and a count of darts at a
    // double. The darts are written as "D25", "M" and "T20".
    leg.visits.push_back({0, 50, {{25, 2}, {0, 0}, {20, 3}}, 3, true, false, 2, at});
    leg.visits.push_back({1, 161, {}, 3, false, true, 1, at});
    t.matches[0].legs = {leg, ScoredLeg{0, {}}};
    return t;
}

TEST(X01Document, ScoredMatchesGoRoundTripByteForByte) {
    const Tournament t = scoredTournament();
    const std::string text = t.encode();
    EXPECT_NE(text.find(R"("legs":[{"starter":"b","visits":[{"side":"b","score":140,"darts":[],"dartsUsed":3,)"
                        R"("bust":false,"checkout":false,"dartsAtDouble":null,"at":"2025-01-01T10:05:00.000250"})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("darts":["D25","M","T20"])"), std::string::npos);
    EXPECT_NE(text.find(R"("x01":{"startScore":301,"outRule":"straightOut","inRule":"doubleIn"}})"), std::string::npos);
    const Tournament back = Tournament::decode(text);
    EXPECT_EQ(back, t);
    EXPECT_EQ(back.encode(), text);
    // encode has to give the same bytes as the compact dump of toJson, so a key added to one has
    // to appear in the other at the same place.
    EXPECT_EQ(text, t.toJson().dump(-1, ' ', false, Json::error_handler_t::replace));
}

TEST(X01Document, ADocumentWithoutTheKeysReadsAndWritesAsBefore) {
    const Tournament t = Tournament::decode(plainDocument);
    EXPECT_FALSE(t.x01);
    EXPECT_TRUE(t.matches[0].legs.empty());
    const std::string text = t.encode();
    EXPECT_EQ(text.find("legs"), std::string::npos);
    EXPECT_EQ(text.find("x01"), std::string::npos);
    // Settings left out inside the object take the defaults.
    std::string withEmptySettings = text;
    // Goes in just before the closing brace of the document, hence the leading comma.
    withEmptySettings.insert(withEmptySettings.size() - 1, R"(,"x01":{})");
    EXPECT_EQ(Tournament::decode(withEmptySettings).x01, X01Settings{});
}

TEST(X01Document, DamagedScoringIsRefused) {
    const std::string text = scoredTournament().encode();
    // Each pair replaces the first place where its text occurs. The last one moves the old array
    // under "x", so the JSON stays well formed and the refusal comes from the type of "visits".
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {R"("starter":"b")", R"("starter":"c")"},
             {R"("D25")", R"("T25")"},
             {R"("D25")", R"("S0")"},
             {R"("outRule":"straightOut")", R"("outRule":"masters")"},
             {R"("score":140)", R"("score":"140")"},
             {R"("visits":[)", R"("visits":7,"x":[)"},
         }) {
        std::string damaged = text;
        // If the text sought no longer occurs, find gives npos and replace throws out_of_range, so
        // an outdated pair fails the test.
        damaged.replace(damaged.find(from), from.size(), to);
        EXPECT_THROW(Tournament::decode(damaged), DocumentError) << to;
    }
}

TEST(X01Document, DartTextsGoBothWays) {
    for (const Dart& d : {Dart{}, Dart{20, 3}, Dart{1, 1}, Dart{25, 1}, Dart{25, 2}, Dart{19, 2}})
        EXPECT_EQ(dartFromText(dartText(d)), d) << dartText(d);
    // There is no treble 25 and no double 21, and a leading zero or a lower-case letter is refused
    // too.
    for (const char* bad : {"", "T", "S01", "D21", "T25", "X5", "S-1", "S200", "m"})
        EXPECT_FALSE(dartFromText(bad)) << bad;
}

}  // namespace
}  // namespace arvelo
