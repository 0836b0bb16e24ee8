/*
 * Checks how a Tournament turns into JSON text and back. Most tests start from smallTournament:
 * one pins its exact text, one reads it back, and others damage that text through edited or at
 * random and expect a DocumentError. Participants and short documents written by hand cover
 * default values and older keys. The last test compares encode with the JSON library's own dump
 * for texts that are hard to escape.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/domain.h"

namespace arvelo {
namespace {

// The exact text of this document is pinned below, and edited searches it for fragments. A change
// to any value here therefore means changing the expected text and perhaps the fragments too.
Tournament smallTournament() {
    Tournament t;
    t.id = "t1";
    t.name = "Jarní turnaj";
    // Whole milliseconds here and odd microseconds in completedAt below make the document show
    // both lengths of the written fraction.
    t.date = DateTime::fromParts(2025, 3, 14, 18, 5, 9, 123000);
    t.sport = "Šipky";
    t.participantType = ParticipantType::individual;
    t.seed = 424242;
    t.participants.push_back({.id = "p1",
                              .name = "Šimon",
                              .playerIds = {"r1"},
                              .gender = Gender::male,
                              .strengthClass = StrengthClass::a,
                              .highestCheckout = 120,
                              .bullScore = 2});
    // Most fields are left at their defaults, so the expected text shows how absent values are
    // written. The quotes in the name and the letters outside ASCII test escaping.
    t.participants.push_back(
        {.id = "p2", .name = "Eva \"E\"", .disqualified = true, .disqualificationReason = "odešla"});
    t.matches.push_back({.id = "R1M1",
                         .round = 1,
                         .position = 0,
                         .participantAId = "p1",
                         .participantBId = "p2",
                         .winnerId = "p1",
                         .scoreA = 3,
                         .scoreB = 1,
                         .status = MatchStatus::completed,
                         .completedAt = DateTime::fromParts(2025, 3, 14, 19, 0, 0, 123456),
                         .setScores = {{21, 15}, {19, 21}}});
    t.stations.push_back({.id = "S1", .name = "Terč 1"});
    t.scoringRule = {.mode = ScoringMode::firstToWins, .value = 3, .unitLabel = "legy"};
    t.statisticWinners = {{"highestCheckout1", "p1"}};
    t.updatedAt = DateTime::fromParts(2025, 3, 14, 19, 0, 1);
    return t;
}

TEST(Document, WritesEveryKeyInOrderCompactly) {
    // Compared as one string, so key order and the absence of spaces are part of the format.
    // Optional fields without a value are written as null and not left out: scoreA is 3, but
    // stationId is null.
    const std::string expected =
        R"({"id":"t1","name":"Jarní turnaj","date":"2025-03-14T18:05:09.123","sport":"Šipky",)"
        R"("participantType":"individual","seed":424242,"participants":[)"
        R"({"id":"p1","name":"Šimon","playerIds":["r1"],"temporarilyUnavailable":false,"gender":"male",)"
        R"("strengthClass":"a","entryFeePaid":false,"highestCheckout":120,"highestScore":null,)"
        R"("firstBingo":false,"bullScore":2,"customAchievements":["","",""],"disqualified":false,)"
        R"("disqualificationReason":null},)"
        R"({"id":"p2","name":"Eva \"E\"","playerIds":[],"temporarilyUnavailable":false,"gender":"unspecified",)"
        R"("strengthClass":"d","entryFeePaid":false,"highestCheckout":null,"highestScore":null,)"
        R"("firstBingo":false,"bullScore":null,"customAchievements":["","",""],"disqualified":true,)"
        R"("disqualificationReason":"odešla"}],)"
        R"("matches":[{"id":"R1M1","round":1,"position":0,"participantAId":"p1","participantBId":"p2",)"
        R"("winnerId":"p1","scoreA":3,"scoreB":1,"status":"completed","stationId":null,"startedAt":null,)"
        R"("arrivalDeadline":null,"completedAt":"2025-03-14T19:00:00.123456","bracketSide":"winners",)"
        R"("winnerNextMatchId":null,"winnerNextSlot":null,"loserNextMatchId":null,"loserNextSlot":null,)"
        R"("loserReference":null,"inputAReference":null,"inputBReference":null,"inputAResolved":true,)"
        R"("inputBResolved":true,"stage":"main","groupId":null,"resultType":"regular","resultNote":null,)"
        R"("setScores":[{"a":21,"b":15},{"a":19,"b":21}]}],)"
        R"("stations":[{"id":"S1","name":"Terč 1","status":"free","matchId":null}],)"
        R"("scoringRule":{"mode":"firstToWins","value":3,"detailMode":"none","setTarget":0,)"
        R"("decidingSetTarget":0,"winByTwo":false,"setScoreCap":0,"unitLabel":"legy"},)"
        R"("system":"singleElimination","bracketLayout":"leftToRight","grandFinalMode":"resetIfLoserWins",)"
        R"("grandFinalScoringRule":null,"winPoints":3,"drawPoints":1,"lossPoints":0,)"
        R"("volleyballTablePoints":false,"randomDrawEachRound":false,"swissRounds":0,"groupCount":0,)"
        R"("advancePerGroup":0,"manualPlayoffSeeding":false,"hasEntryFee":false,"waitingPeriodMinutes":0,)"
        R"("bestWomanAward":false,"bestWomanParticipantId":null,"customAchievementLabel":"Volitelné",)"
        R"("statisticWinners":{"highestCheckout1":"p1"},"completed":false,"updatedAt":"2025-03-14T19:00:01.000"})";
    EXPECT_EQ(smallTournament().encode(), expected);
}

TEST(Document, ReadsBackWhatItWrote) {
    // Fills optional fields that the small document leaves empty, so that they make the round trip
    // as well.
    auto t = smallTournament();
    t.grandFinalScoringRule = ScoringRule{.mode = ScoringMode::targetScore, .value = 5};
    t.matches[0].stationId = "S1";
    // Six microseconds survive only if all six decimals are written and read.
    t.matches[0].arrivalDeadline = DateTime::fromParts(2030, 1, 2, 3, 4, 5, 6);
    t.system = TournamentSystem::doubleElimination;
    const auto text = t.encode();
    const auto back = Tournament::decode(text);
    EXPECT_EQ(back, t);
    // Encoding again must give the same text, which also catches a difference that the comparison
    // of records might not see.
    EXPECT_EQ(back.encode(), text);
}

// Replaces the first occurrence of `from` in the small document.
std::string edited(const std::string& from, const std::string& to) {
    // Each fragment must occur in the text exactly as encoded. EXPECT_NE does not stop the
    // function, so with a missing fragment replace throws std::out_of_range and the test still
    // fails.
    auto text = smallTournament().encode();
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(Document, MissingOptionalKeysTakeTheirDefaults) {
    // The match carries four keys, and the participant below only id and name, so what the checks
    // find in the other fields comes from defaults. scoringRule is absent altogether, while
    // grandFinalScoringRule is an explicit null.
    const std::string match = R"({"id":"R1M1","round":1,"position":0,"status":"ready"})";
    const std::string doc =
        R"({"id":"t","name":"n","date":"2025-01-01T10:00:00.000","sport":"Tenis","participantType":"team",)"
        R"("seed":1,"participants":[{"id":"p","name":"P"}],"matches":[)" +
        match + R"(],"stations":[],"grandFinalScoringRule":null,"updatedAt":"2025-01-01T10:00:00.000"})";
    const auto t = Tournament::decode(doc);
    const auto& m = t.matches.at(0);
    EXPECT_EQ(m.bracketSide, BracketSide::winners);
    EXPECT_EQ(m.stage, TournamentStage::main);
    EXPECT_EQ(m.resultType, MatchResultType::regular);
    EXPECT_TRUE(m.inputAResolved && m.inputBResolved);
    EXPECT_TRUE(m.setScores.empty());
    // A missing scoring rule equals a default-built one, whose unit is "body".
    EXPECT_EQ(t.scoringRule, ScoringRule{});
    EXPECT_EQ(t.scoringRule.unitLabel, "body");
    EXPECT_FALSE(t.grandFinalScoringRule.has_value());
    EXPECT_EQ(t.winPoints, 3);
    EXPECT_EQ(t.drawPoints, 1);
    EXPECT_EQ(t.system, TournamentSystem::singleElimination);
    EXPECT_EQ(t.customAchievementLabel, "Volitelné");
    const auto& p = t.participants.at(0);
    EXPECT_EQ(p.strengthClass, StrengthClass::d);
    EXPECT_EQ(p.customAchievements, (std::vector<std::string>{"", "", ""}));
}

TEST(Document, ReadsTheKeysOfEarlierVersions) {
    // A newer key wins unless it is missing or null; then the older one is read. A "bull" of true
    // becomes a score of 1 and other values give none. An old single achievement fills the first
    // of three places, while a newer list keeps its own length, so ["a"] is not padded.
    const struct {
        const char* keys;
        OptInt bullScore;
        std::vector<std::string> achievements;
    } cases[] = {
        {R"("bull":true)", 1, {"", "", ""}},
        {R"("bull":false)", std::nullopt, {"", "", ""}},
        {R"("bull":"yes")", std::nullopt, {"", "", ""}},
        {R"("bullScore":4,"bull":true)", 4, {"", "", ""}},
        {R"("bullScore":null,"bull":true)", 1, {"", "", ""}},
        {R"("customAchievement":"x")", std::nullopt, {"x", "", ""}},
        {R"("customAchievement":null)", std::nullopt, {"", "", ""}},
        {R"("customAchievements":["a"],"customAchievement":"x")", std::nullopt, {"a"}},
        {R"("customAchievements":null,"customAchievement":"x")", std::nullopt, {"x", "", ""}},
    };
    for (const auto& c : cases) {
        const std::string participant = std::string(R"({"id":"p","name":"P",)") + c.keys + "}";
        const auto p = Participant::fromJson(Json::parse(participant));
        EXPECT_EQ(p.bullScore, c.bullScore) << c.keys;
        EXPECT_EQ(p.customAchievements, c.achievements) << c.keys;
        // Older keys are read but not written, so saving moves a record to the newer form.
        EXPECT_EQ(Json::parse(p.toJson().dump()).count("bull"), 0u);
        EXPECT_EQ(p.toJson().count("customAchievement"), 0u);
    }
}

TEST(Document, UnreadableDocumentsFailNamingTheKey) {
    // Each text goes with a fragment its error message must contain, so that a user can find the
    // faulty place. Nested values are named by path, as in matches[0] "round".
    const struct {
        std::string text;
        const char* mentions;
    } cases[] = {
        {"", "JSON"},
        {"{", "JSON"},
        {"[]", "not an object"},
        {edited(R"("participantType":"individual")", R"("participantType":"solo")"), "participantType"},
        {edited(R"("participantType":"individual")", R"("participantType":null)"), "participantType"},
        {edited(R"("seed":424242)", R"("seed":4.5)"), "seed"},
        {edited(R"("seed":424242)", R"("seed":"424242")"), "seed"},
        {edited(R"("seed":424242)", R"("seed":18446744073709551615)"), "seed"},
        {edited(R"("seed":424242)", R"("seed":1e3)"), "seed"},
        {edited(R"("id":"t1",)", ""), "\"id\""},
        {edited(R"("date":"2025-03-14T18:05:09.123")", R"("date":"14. 3. 2025")"), "date"},
        {edited(R"("round":1)", R"("round":1.0)"), "matches[0] \"round\""},
        {edited(R"("status":"completed")", R"("status":"done")"), "matches[0] \"status\""},
        {edited(R"("completedAt":"2025-03-14T19:00:00.123456")", R"("completedAt":"x")"), "completedAt"},
        {edited(R"({"a":21,"b":15})", R"({"a":21,"b":true})"), "setScores[0] \"b\""},
        {edited(R"({"a":21,"b":15})", R"(7)"), "setScores[0]"},
        {edited(R"("winByTwo":false)", R"("winByTwo":0)"), "scoringRule \"winByTwo\""},
        {edited(R"("gender":"male")", R"("gender":"Male")"), "participants[0] \"gender\""},
        {edited(R"("playerIds":["r1"])", R"("playerIds":[1])"), "playerIds"},
        {edited(R"({"highestCheckout1":"p1"})", R"({"highestCheckout1":1})"), "statisticWinners.highestCheckout1"},
        {edited(R"("statisticWinners":{"highestCheckout1":"p1"})", R"("statisticWinners":[])"), "statisticWinners"},
        {edited(R"("stations":[{"id":"S1","name":"Terč 1","status":"free","matchId":null}])",
                R"("stations":[{"id":"S1","name":"Terč 1"}])"),
         "stations[0] \"status\""},
        {edited(R"("matches":[)", R"("matches":{"x":[)"), "JSON"},
        {edited(R"("participants":[)", R"("participants":[1,)"), "participants[0]"},
    };
    // Integers must be written as integers: 4.5, 1e3 and 1.0 are refused, as is
    // 18446744073709551615, which exceeds the signed 64-bit range. Names of choices are matched by
    // letter case, so "Male" fails. Opening "matches" with {"x":[ leaves a brace unclosed, so that
    // case fails as broken JSON and not by key.
    for (const auto& c : cases) {
        try {
            Tournament::decode(c.text);
            // Reached only if decode returned normally, which would mean the damaged document was
            // accepted.
            ADD_FAILURE() << "read without error: " << c.text;
        } catch (const DocumentError& e) {
            // Only DocumentError is caught; another exception type leaves the test body and
            // GoogleTest reports it as a failure.
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos)
                << "message: " << e.what() << "\nexpected to mention: " << c.mentions;
        }
    }
}

// Whatever the bytes, reading either gives a record or a document error.
TEST(Document, DamagedBytesNeverEscapeAsAnythingButADocumentError) {
    const auto text = smallTournament().encode();
    // A fixed seed makes the damage the same on each run, so a failure can be repeated.
    DrawRandom random(7);
    // Returning normally also passes, because a changed byte may still leave a valid document, for
    // instance inside a name. An exception of another type escapes and fails the test.
    auto check = [](const std::string& damaged) {
        try {
            Tournament::decode(damaged);
        } catch (const DocumentError&) {}
    };
    // Cuts at every seventh byte, starting with the empty text, so some cuts fall inside strings,
    // numbers and multi-byte letters.
    for (std::size_t cut = 0; cut < text.size(); cut += 7) check(text.substr(0, cut));
    for (int i = 0; i < 3000; ++i) {
        auto damaged = text;
        const int edits = 1 + static_cast<int>(random.below(4));
        // The assignment evaluates its right side first, so the new byte is drawn before the
        // position. Two edits may hit the same place or write the byte already there.
        for (int e = 0; e < edits; ++e) damaged[random.below(damaged.size())] = static_cast<char>(random.below(256));
        check(damaged);
    }
    // Nesting this deep would exhaust the stack if some step recursed once per bracket without a
    // limit.
    check(std::string(100000, '[') + std::string(100000, ']'));
    // Built by count, since a string made from the literal "\0" would be empty.
    check(std::string(1, '\0'));
    // A UTF-8 byte order mark before an otherwise well-formed object.
    check("\xEF\xBB\xBF{}");
    // Half of a surrogate pair, which stands for no character on its own.
    check(R"({"id":"\ud800"})");
}

}  // namespace
}  // namespace arvelo

namespace arvelo {
namespace {

// The text written on save must equal the library's own dump of the tree,
// also for texts that need escaping or carry broken bytes.
TEST(Document, SavedTextEqualsTheTreeDumpForAwkwardTexts) {
    // Reuses the small document so that the awkward texts sit among ordinary fields.
    auto t = smallTournament();
    // Control characters and quotes need escaping, while the emoji must pass through unescaped.
    // The broken entries cover a lead byte without its follower, an overlong form, an encoded
    // surrogate, a sequence cut short and a code point above U+10FFFF.
    const char* names[] = {"tab\there",
                           "quote\" back\\slash",
                           "nl\nret\r\b\f",
                           "\x01\x1f\x7f",
                           "emoji 🎯 ok",
                           "bad \xC3 byte",
                           "overlong \xC0\xAF",
                           "surrogate \xED\xA0\x80",
                           "cut \xF0\x9F\x8E",
                           "\xF4\x90\x80\x80 too high",
                           ""};
    for (const char* n : names) {
        t.participants[0].name = n;
        // The text serves as key and as value, because keys need the same escaping.
        t.statisticWinners = {{n, n}};
        // An indent of -1 gives compact output and false keeps letters outside ASCII as they are.
        // With replace, broken bytes become U+FFFD, where the library's default would throw;
        // encode must match that, or one bad name would stop a save.
        EXPECT_EQ(t.encode(), t.toJson().dump(-1, ' ', false, Json::error_handler_t::replace)) << n;
    }
}

}  // namespace
}  // namespace arvelo
