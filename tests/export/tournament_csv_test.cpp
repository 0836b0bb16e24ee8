/*
 * Checks the CSV export of a tournament line by line, then the joined file and its name. A test
 * builds a seeded tournament with the fixtures, edits fields where its case needs it, and compares
 * the output of tournamentCsvLines with literal text, often cut to one section by block(). The
 * expected names depend on the fixed draw and on participant A winning 2:1 in the fixtures. The
 * application language is shared between tests, so it has to be put back after a change.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "csv_fixtures.h"
#include "export/tournament_csv.h"
#include "i18n/localization.h"

namespace arvelo {
namespace {

using test::createdTournament;
using test::finishedTournament;
using Lines = std::vector<std::string>;

class TournamentCsvTest : public ::testing::Test {
protected:
    // The language is not part of the fixture object, so the switch made by the English test would
    // otherwise carry over into tests that expect Czech headings.
    void TearDown() override { AppLocale::setLanguage(AppLanguage::czech); }
};

// The lines from the one equal to `first` up to, not including, the next empty line.
Lines block(const Lines& lines, const std::string& first) {
    // A heading that is not found leaves both iterators at the end and gives an empty list. The
    // last section has no empty line after it and runs to the end.
    auto from = std::find(lines.begin(), lines.end(), first);
    auto to = std::find(from, lines.end(), std::string());
    return Lines(from, to);
}

// This header is also the search key for block(), so it must equal the exported line exactly.
const std::string kMatchHeader =
    R"("Část";"Skupina";"Kolo";"Účastník A";"Účastník B";"Výsledek";"Sety / sady";"Typ výsledku")";
const std::string kTableHeader = R"("Pořadí";"Hráč / tým";"Z";"V";"R";"P";"Skóre pro";"Skóre proti";"Rozdíl";"Body")";

// The literals that hold "(180)" in quotes use the R"x( form, because a bracket followed by a
// quote would end a plain raw string too early.
TEST_F(TournamentCsvTest, SingleEliminationWholeFile) {
    const Lines expected = {
        R"("Turnaj";"Turnaj")",
        R"("Sport";"Šipky")",
        R"("Datum";"4. 3. 2025")",
        "",
        R"("Účastníci")",
        R"("Pořadí v seznamu";"Hráč / dvojice / tým")",
        R"("1";"Hráč 1")",
        R"("2";"Hráč 2")",
        R"("3";"Hráč 3")",
        "",
        R"("Pořadí";"Hráč / tým")",
        R"("1.";"Hráč 2")",
        R"("2.";"Hráč 3")",
        R"("3.";"Hráč 1")",
        "",
        "STARTOVNÍ LISTINA",
        R"("Hráč / tým";"Pohlaví";"Síla";"Startovné";"Nejvyšší zavření";"Nejvyšší nához bez 180";)"
        R"x("První bingo (180)";"Počet středů";"Volitelné 1";"Volitelné 2";"Volitelné 3";"Diskvalifikace")x",
        R"("Hráč 1";"";"D";"";"";"";"";"";"";"";"";"")",
        R"("Hráč 2";"";"D";"";"";"";"";"";"";"";"";"")",
        R"("Hráč 3";"";"D";"";"";"";"";"";"";"";"";"")",
        "",
        kMatchHeader,
        R"("";"";"Semifinále";"Hráč 2";"Hráč 1";"=""2:1""";"";"")",
        R"("";"";"Semifinále";"Hráč 3";"";"";"";"")",
        R"("";"";"Finále";"Hráč 2";"Hráč 3";"=""2:1""";"";"")",
    };
    // Hráč 3 has no opponent in the semifinal, so that row has empty opponent and result cells. A
    // played result is the formula ="2:1" with its quotes doubled inside the cell.
    EXPECT_EQ(tournamentCsvLines(finishedTournament(TournamentSystem::singleElimination, 3)), expected);
}

TEST_F(TournamentCsvTest, StandingsAndMatchesOfEverySystem) {
    const Lines doubleLines = tournamentCsvLines(finishedTournament(TournamentSystem::doubleElimination, 3));
    EXPECT_EQ(block(doubleLines, R"("Pořadí";"Hráč / tým")"),
              (Lines{R"("Pořadí";"Hráč / tým")", R"("1.";"Hráč 2")", R"("2.";"Hráč 1")", R"("3.";"Hráč 3")"}));
    // The second grand final is listed with empty cells because Hráč 2, unbeaten in the upper
    // bracket, won the first one and no replay was needed.
    EXPECT_EQ(block(doubleLines, kMatchHeader),
              (Lines{kMatchHeader, R"("";"";"Horní pavouk – 1. kolo";"Hráč 2";"Hráč 1";"=""2:1""";"";"")",
                     R"("";"";"Horní pavouk – 1. kolo";"Hráč 3";"";"";"";"")",
                     R"("";"";"Horní pavouk – 2. kolo";"Hráč 2";"Hráč 3";"=""2:1""";"";"")",
                     R"("";"";"Dolní pavouk – 1. kolo";"Hráč 1";"";"";"";"")",
                     R"("";"";"Finále dolního pavouka";"Hráč 1";"Hráč 3";"=""2:1""";"";"")",
                     R"("";"";"Velké finále";"Hráč 2";"Hráč 1";"=""2:1""";"";"")",
                     R"("";"";"Velké finále – 2. zápas";"";"";"";"";"")"}));

    const Lines roundRobin = tournamentCsvLines(finishedTournament(TournamentSystem::roundRobin, 3));
    // The three beat each other in a circle: each has one 2:1 win and one 1:2 loss, hence 3:3 and
    // 3 points, yet the ranks still run 1, 2, 3.
    EXPECT_EQ(block(roundRobin, kTableHeader), (Lines{kTableHeader, R"("1";"Hráč 1";"2";"1";"0";"1";"3";"3";"0";"3")",
                                                      R"("2";"Hráč 2";"2";"1";"0";"1";"3";"3";"0";"3")",
                                                      R"("3";"Hráč 3";"2";"1";"0";"1";"3";"3";"0";"3")"}));
    EXPECT_EQ(block(roundRobin, kMatchHeader),
              (Lines{kMatchHeader, R"("";"";"1. kolo";"Hráč 3";"Hráč 1";"=""2:1""";"";"")",
                     R"("";"";"2. kolo";"Hráč 1";"Hráč 2";"=""2:1""";"";"")",
                     R"("";"";"3. kolo";"Hráč 2";"Hráč 3";"=""2:1""";"";"")"}));

    const std::string swissHeader = kTableHeader + R"(;"Buchholz")";
    const Lines swiss = tournamentCsvLines(finishedTournament(TournamentSystem::swiss, 3));
    // Hráč 2 won twice by 2:1, hence 4:2 and 6 points. The others each have a 1:2 loss and a 1:0
    // bye, hence 2:2 and 3 points. Buchholz adds the opponents' points: 3 + 3 for Hráč 2, and 6
    // for each of the others, whose bye adds nothing.
    EXPECT_EQ(block(swiss, swissHeader), (Lines{swissHeader, R"("1";"Hráč 2";"2";"2";"0";"0";"4";"2";"2";"6";"6")",
                                                R"("2";"Hráč 1";"2";"1";"0";"1";"2";"2";"0";"3";"6")",
                                                R"("3";"Hráč 3";"2";"1";"0";"1";"2";"2";"0";"3";"6")"}));
    // Index 0 is the header and 1 the pairing, so 2 is the bye. Unlike a bye in an elimination
    // bracket, it shows a 1:0 result.
    EXPECT_EQ(block(swiss, kMatchHeader)[2], R"("";"";"1. kolo";"Hráč 3";"";"=""1:0""";"";"")");

    const Lines groups = tournamentCsvLines(finishedTournament(TournamentSystem::groupsPlayoff, 4));
    EXPECT_EQ(block(groups, R"("Skupina A")"),
              (Lines{R"("Skupina A")", kTableHeader, R"("1";"Hráč 2";"1";"1";"0";"0";"2";"1";"1";"3")",
                     R"("2";"Hráč 3";"1";"0";"0";"1";"1";"2";"-1";"0")"}));
    EXPECT_EQ(block(groups, R"("Skupina B")").size(), 4u);
    // One participant advances from each of the two groups, so the playoff is just a final and the
    // two left behind share places 3 to 4.
    EXPECT_EQ(block(groups, R"("Play-off – pořadí";"Hráč / tým")"),
              (Lines{R"("Play-off – pořadí";"Hráč / tým")", R"("1.";"Hráč 2")", R"("2.";"Hráč 1")",
                     R"("3.–4.";"Hráč 3")", R"("3.–4.";"Hráč 4")"}));
    EXPECT_EQ(block(groups, kMatchHeader),
              (Lines{kMatchHeader, R"("Skupina";"A";"1. kolo";"Hráč 2";"Hráč 3";"=""2:1""";"";"")",
                     R"("Skupina";"B";"1. kolo";"Hráč 1";"Hráč 4";"=""2:1""";"";"")",
                     R"("Play-off";"";"Finále";"Hráč 2";"Hráč 1";"=""2:1""";"";"")"}));
}

TEST_F(TournamentCsvTest, ARunningBracketListsItsLoserWithTheRangeOfTheWholeRound) {
    Tournament t = createdTournament(TournamentSystem::singleElimination, 8);
    // A copy, because the loser's id is still needed after the result has changed the tournament.
    const TournamentMatch first = *t.match(std::string("R1M1"));
    TournamentEngine::enterResult(t, first, 2, 1);
    const std::string loser = t.participant(first.participantBId)->name;
    // Four of the eight go out in the first round and share places 5 to 8. The range is already
    // final after one match, while those still playing are not listed.
    EXPECT_EQ(block(tournamentCsvLines(t), R"("Pořadí";"Hráč / tým")"),
              (Lines{R"("Pořadí";"Hráč / tým")", R"("5.–8.";")" + loser + R"(")"}));
}

TEST_F(TournamentCsvTest, EnglishHeadingsAndTheRandomDrawFormat) {
    AppLocale::setLanguage(AppLanguage::english);
    const Lines lines = tournamentCsvLines(finishedTournament(TournamentSystem::singleElimination, 3, true));
    // The format line stands between sport and date only for the random draw. The sport is
    // translated, but the tournament's own name and the date form are not.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4),
              (Lines{R"("Tournament";"Turnaj")", R"("Sport";"Darts")",
                     R"("Format";"UK Open - new random draw every round")", R"("Date";"4. 3. 2025")"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "STARTING LIST"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        R"("Player / team";"Gender";"Strength";"Entry fee";"Highest checkout";)"
                        R"x("Highest score excluding 180";"First 180";"Bullseyes";"Custom 1";"Custom 2";"Custom 3";)x"
                        R"x("Disqualification")x"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        R"("Section";"Group";"Round";"Participant A";"Participant B";"Result";"Sets";"Result type")"),
              lines.end());

    const Lines groups = tournamentCsvLines(finishedTournament(TournamentSystem::groupsPlayoff, 4));
    EXPECT_NE(std::find(groups.begin(), groups.end(), R"("Group A")"), groups.end());
    EXPECT_NE(std::find(groups.begin(), groups.end(), R"("Playoff";"";"Final";"Hráč 2";"Hráč 1";"=""2:1""";"";"")"),
              groups.end());
}

TEST_F(TournamentCsvTest, StartingListCarriesStatisticsFeesAndReasons) {
    Tournament t = createdTournament(TournamentSystem::roundRobin, 3);
    // With an entry fee the column says Ano or Ne; without one it stays empty, as in the
    // whole-file test.
    t.hasEntryFee = true;
    Participant& first = t.participants[0];
    first.gender = Gender::female;
    first.strengthClass = StrengthClass::a;
    first.entryFeePaid = true;
    first.highestCheckout = 121;
    first.highestScore = 140;
    first.firstBingo = true;
    first.bullScore = 3;
    first.customAchievements = {"Nejlepší tým", "", "9 šipek"};
    t.participants[1].gender = Gender::male;
    t.participants[1].disqualified = true;
    t.participants[1].disqualificationReason = "Nesportovní chování";
    t.participants[2].disqualified = true;
    const Lines list = block(tournamentCsvLines(t), "STARTOVNÍ LISTINA");
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[2], R"("Hráč 1";"Žena";"A";"Ano";"121";"140";"Ano";"3";"Nejlepší tým";"";"9 šipek";"")");
    EXPECT_EQ(list[3], R"("Hráč 2";"Muž";"D";"Ne";"";"";"";"";"";"";"";"Nesportovní chování")");
    // Disqualified without a reason: the last cell carries only the reason text, so it stays empty
    // here.
    EXPECT_EQ(list[4], R"("Hráč 3";"";"D";"Ne";"";"";"";"";"";"";"";"")");
}

TEST_F(TournamentCsvTest, FormulaLookingTextsAreNeutralisedButNumbersAndResultsAreNot) {
    Tournament t = finishedTournament(TournamentSystem::groupsPlayoff, 4);
    t.name = "=HYPERLINK(\"http://x\")";
    t.sport = "+Šipky";
    t.participants[0].name = "@Petr";
    t.participants[1].name = "-Jana";
    t.participants[1].customAchievements[0] = "=1+1";
    t.participants[2].disqualified = true;
    t.participants[2].disqualificationReason = "\tpozdní příchod";
    const Lines lines = tournamentCsvLines(t);
    EXPECT_EQ(lines[0], R"x("Turnaj";"'=HYPERLINK(""http://x"")")x");
    EXPECT_EQ(lines[1], R"("Sport";"'+Šipky")");
    // The difference -1 is a number and gets no apostrophe. Disqualifying Hráč 3 after the matches
    // were played leaves this group row unchanged.
    EXPECT_EQ(block(lines, R"("Skupina A")")[3], R"("2";"Hráč 3";"1";"0";"0";"1";"1";"2";"-1";"0")");
    const Lines list = block(lines, "STARTOVNÍ LISTINA");
    EXPECT_EQ(list[2], R"("'@Petr";"";"D";"";"";"";"";"";"";"";"";"")");
    EXPECT_EQ(list[3], R"("'-Jana";"";"D";"";"";"";"";"";"'=1+1";"";"";"")");
    // An ordinary literal, since a raw string would not turn \t into the tab that triggers the
    // apostrophe.
    EXPECT_EQ(list[4], "\"Hráč 3\";\"\";\"D\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"'\tpozdní příchod\"");
    EXPECT_EQ(lines.back(), R"("Play-off";"";"Finále";"'-Jana";"'@Petr";"=""2:1""";"";"")");
}

TEST_F(TournamentCsvTest, SetsAreWrittenLikeTheResultSoNoSpreadsheetReadsATime) {
    Tournament t = createdTournament(TournamentSystem::singleElimination, 2);
    TournamentEngine::enterResult(t, t.matches[0], 2, 0);
    t.matches[0].setScores = {{21, 15}, {21, 18}};
    t.matches[0].resultType = MatchResultType::forfeit;
    // Several sets share one formula cell, joined by a comma and a space. The only match is the
    // final, so it is the last line.
    EXPECT_EQ(tournamentCsvLines(t).back(),
              R"("";"";"Finále";"Hráč 2";"Hráč 1";"=""2:0""";"=""21:15, 21:18""";"Kontumace")");
    t.matches[0].setScores = {{21, 15}};
    t.matches[0].resultType = MatchResultType::disqualification;
    EXPECT_EQ(tournamentCsvLines(t).back(),
              R"("";"";"Finále";"Hráč 2";"Hráč 1";"=""2:0""";"=""21:15""";"Diskvalifikace")");
}

TEST_F(TournamentCsvTest, BestWomanOnlyWhenSomebodyCanBeNamed) {
    const std::string heading = R"("Nejlepší žena";)";
    auto bestWomanLines = [&](const Tournament& t) {
        Lines found;
        // Collecting the matching lines, not just the first, makes the comparisons below fail on a
        // repeated award line too.
        for (const std::string& line : tournamentCsvLines(t))
            if (line.rfind(heading, 0) == 0) found.push_back(line);
        return found;
    };
    Tournament t = createdTournament(TournamentSystem::singleElimination, 4);
    t.bestWomanAward = true;
    t.participants[2].gender = Gender::female;
    t.participants[3].gender = Gender::female;
    EXPECT_TRUE(bestWomanLines(t).empty()) << "unfinished";
    test::playToTheEnd(t);
    const Lines lines = tournamentCsvLines(t);
    const auto at = std::find(lines.begin(), lines.end(), R"("Nejlepší žena";"Shoda – rozhodne pořadatel")");
    ASSERT_NE(at, lines.end()) << "two women out in the same round";
    EXPECT_EQ(*(at - 1), "");
    EXPECT_EQ(*(at + 1), "");
    EXPECT_EQ(*(at + 2), kMatchHeader);

    // The stored choice settles the tie between the two women. After it is reset, a single
    // remaining woman is named without any choice.
    t.bestWomanParticipantId = t.participants[3].id;
    EXPECT_EQ(bestWomanLines(t), Lines{R"("Nejlepší žena";"Hráč 4")"});
    t.bestWomanParticipantId.reset();
    t.participants[2].gender = Gender::male;
    EXPECT_EQ(bestWomanLines(t), Lines{R"("Nejlepší žena";"Hráč 4")"});
    t.participants[3].gender = Gender::unspecified;
    EXPECT_TRUE(bestWomanLines(t).empty()) << "no woman takes part";
    t.bestWomanParticipantId = t.participants[0].id;
    EXPECT_TRUE(bestWomanLines(t).empty()) << "a stale choice names nobody without candidates";
}

TEST_F(TournamentCsvTest, FileHasByteOrderMarkCrLfAndNoFinalLineEnd) {
    Tournament t = finishedTournament(TournamentSystem::singleElimination, 3);
    t.name = "Pohár \"Jaro\"; 1.\nkolo";
    const std::string file = tournamentCsv(t);
    const Lines lines = tournamentCsvLines(t);
    std::string joined;
    // The separator goes before each line but the first, so the expected text has no line end
    // after the last match.
    for (const std::string& line : lines) joined += (joined.empty() ? "" : "\r\n") + line;
    EXPECT_EQ(file, "\xEF\xBB\xBF" + joined);
    // The line feed inside the name stays a bare one within its quotes; CR LF is used only between
    // lines.
    EXPECT_EQ(lines[0], "\"Turnaj\";\"Pohár \"\"Jaro\"\"; 1.\nkolo\"");
    EXPECT_NE(file.substr(file.size() - 2), "\r\n");
    // Three line ends in a row would mean two empty lines together; sections are parted by a
    // single one.
    EXPECT_EQ(file.find("\r\n\r\n\r\n"), std::string::npos);
}

TEST_F(TournamentCsvTest, FileNameFromTheSafeNameAndTheMinute) {
    Tournament t = createdTournament(TournamentSystem::roundRobin, 3);
    t.name = "A/B: finále?";
    // The question mark becomes an underscore and another one joins name and time, hence the two
    // in a row. The 30 seconds are dropped.
    EXPECT_EQ(tournamentCsvFileName(t, DateTime::fromParts(2025, 3, 14, 18, 5, 30)),
              "A_B_ finále__2025-03-14_18-05.csv");
    t.name = "";
    EXPECT_EQ(tournamentCsvFileName(t, DateTime::fromParts(2025, 12, 1, 9, 0)), "turnaj_2025-12-01_09-00.csv");
}

}  // namespace
}  // namespace arvelo
