// Every message the tournament engine gives the organiser has English. Real
// engine calls produce the messages; a scan of the engine's sources makes sure
// that no message text there is left out of those calls, so a new message
// without English fails here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/arrival_time.h"
#include "engine/engine_error.h"
#include "engine/tournament_engine.h"
#include "i18n/localization.h"
#include "locale_fixture.h"

namespace arvelo {
namespace {

using namespace TournamentEngine;

// A message together with the name of the case that gave it, which the test prints when the
// message fails a check.
struct Produced {
    std::string what;
    std::string message;
};

// Catches EngineError alone, so another exception type escapes and fails the test. The text for
// "no failure" has no Czech letter, so EveryMessageHasEnglish reports a call that unexpectedly
// succeeds.
std::string failureOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const EngineError& e) {
        return e.what();
    }
    return "(no failure)";
}

// Participants get the ids p1 to pN and the names "Hráč 1" to "Hráč N", which the calls below use
// directly. The two stations are needed by the case that finds nothing to call.
CreateSettings settingsFor(TournamentSystem system, int count) {
    CreateSettings settings;
    settings.id = "t1";
    settings.name = "Turnaj";
    settings.date = DateTime::fromParts(2025, 3, 14, 18, 0);
    settings.sport = "Šipky";
    settings.system = system;
    settings.seed = 7;
    settings.stationCount = 2;
    for (int i = 1; i <= count; ++i) {
        Participant p;
        p.id = "p" + std::to_string(i);
        p.name = "Hráč " + std::to_string(i);
        settings.participants.push_back(p);
    }
    return settings;
}

// The adjustment runs before create, so it can also make settings that create refuses. The check
// is needed because calling an empty std::function throws.
Tournament made(TournamentSystem system, int count, const std::function<void(CreateSettings&)>& adjust = {}) {
    CreateSettings settings = settingsFor(system, count);
    if (adjust) adjust(settings);
    return create(settings);
}

// Two groups of four with two advancing from each give four qualifiers, the number the manual
// playoff cases below count on.
Tournament groupsOfFour(bool manualSeeding) {
    return made(TournamentSystem::groupsPlayoff, 8, [&](CreateSettings& s) {
        s.groupCount = 2;
        s.advancePerGroup = 2;
        s.manualPlayoffSeeding = manualSeeding;
    });
}

// The reference points into t.matches, so a caller that needs the match as it was before a change
// has to copy it. The logic_error is not an EngineError, so failureOf does not mistake a badly set
// up case for an engine message.
const TournamentMatch& firstWithBoth(const Tournament& t) {
    for (const auto& m : t.matches)
        if (m.participantAId && m.participantBId && m.status != MatchStatus::completed) return m;
    throw std::logic_error("no match with both participants");
}

// Two won sets decide the match and a set goes to 21. With winByTwo the cap is 30, so 31:29 has
// its margin of two and breaks just the cap.
ScoringRule setsRule(bool winByTwo) {
    ScoringRule rule;
    rule.mode = ScoringMode::firstToWins;
    rule.value = 2;
    rule.detailMode = ScoreDetailMode::sets;
    rule.setTarget = 21;
    rule.winByTwo = winByTwo;
    rule.setScoreCap = winByTwo ? 30 : 0;
    return rule;
}

// One engine failure of every kind, and every reason why no late participant
// can be added.
std::vector<Produced> producedMessages() {
    // The list is used twice: to check that each message has English, and to check that the
    // engine's sources hold no message missing from it.
    std::vector<Produced> out;
    // The operation runs at once, so lambdas may capture locals by reference, and cases that share
    // a tournament see it as the lines before left it.
    const auto add = [&](const char* what, const std::function<void()>& operation) {
        out.push_back({what, failureOf(operation)});
    };
    // The fallback has no Czech letter, so a tournament that unexpectedly accepts late entries
    // fails the check for a Czech message.
    const auto addReason = [&](const char* what, const Tournament& t) {
        out.push_back({what, lateEntryUnavailableReason(t).value_or("(no reason)")});
    };
    using System = TournamentSystem;

    add("one participant", [] { made(System::singleElimination, 1); });
    // The cast makes a value outside the named systems, to reach the branch for an unknown one.
    add("unknown system", [] { made(static_cast<System>(99), 4); });
    add("double elimination of two", [] { made(System::doubleElimination, 2); });
    add("round robin of 16", [] { made(System::roundRobin, 16); });
    add("Swiss without rounds", [] { made(System::swiss, 6, [](CreateSettings& s) { s.swissRounds = 0; }); });
    add("one group", [] {
        made(System::groupsPlayoff, 8, [](CreateSettings& s) {
            s.groupCount = 1;
            s.advancePerGroup = 2;
        });
    });
    // Three from each of two groups make six, a number of qualifiers the engine has to refuse.
    add("six advancing", [] {
        made(System::groupsPlayoff, 8, [](CreateSettings& s) {
            s.groupCount = 2;
            s.advancePerGroup = 3;
        });
    });

    add("playoff seeded by hand without the setting", [] {
        Tournament t = groupsOfFour(false);
        createManualPlayoff(t, playoffQualifierIds(t));
    });
    // This one tournament passes through three stages: groups unfinished, groups finished, playoff
    // created. The cases on it depend on that order.
    Tournament groups = groupsOfFour(true);
    add("playoff seeded before the groups end", [&] { createManualPlayoff(groups, {"p1", "p2", "p3", "p4"}); });
    // The loop walks a copy, so changes that enterResult makes to groups.matches cannot upset the
    // iteration.
    for (const auto& m : std::vector<TournamentMatch>(groups.matches)) enterResult(groups, m, 1, 0);
    const auto qualifiers = playoffQualifierIds(groups);
    // Four ids are passed, the right number, so the repeated first one is the fault that gets
    // reported.
    add("a qualifier twice", [&] {
        createManualPlayoff(groups, {qualifiers[0], qualifiers[0], qualifiers[1], qualifiers[2]});
    });
    // Called outside add because it has to succeed: a failure here escapes instead of being
    // recorded as a message. The next call is then the second seeding.
    createManualPlayoff(groups, qualifiers);
    add("playoff seeded twice", [&] { createManualPlayoff(groups, qualifiers); });

    ScoringRule unrestricted;
    ScoringRule firstToThree;
    firstToThree.mode = ScoringMode::firstToWins;
    firstToThree.value = 3;
    ScoringRule fixedTen;
    fixedTen.mode = ScoringMode::fixedTotal;
    fixedTen.value = 10;
    // The last argument tells whether a draw is allowed. Each call breaks one rule: 2:2 is a draw
    // where none may be, 4 passes the target of 3, and 6 + 5 makes 11 instead of 10.
    add("negative score", [&] { validateResult(unrestricted, -1, 0, true); });
    add("draw in elimination", [&] { validateResult(unrestricted, 2, 2, false); });
    add("winner over the target", [&] { validateResult(firstToThree, 4, 1, false); });
    add("wrong total", [&] { validateResult(fixedTen, 6, 5, true); });
    add("no sets", [] { validateSetScores(setsRule(true), {}); });
    add("a set without a winner", [] { validateSetScores(setsRule(true), {{5, 5}}); });
    add("a set over the cap", [] { validateSetScores(setsRule(true), {{31, 29}}); });
    add("a set without the margin", [] { validateSetScores(setsRule(true), {{21, 20}}); });
    // Without the margin rule 21:15 is a valid first set, so the complaint is about the second,
    // where the winner stops at 20.
    add("a set under the target", [] { validateSetScores(setsRule(false), {{21, 15}, {20, 3}}); });
    // The first side has its two sets after 21:15 and 21:10, so the third set comes after the
    // decision. The next case is the reverse: one set won where two are needed.
    add("a set after the decision", [] { validateSetScores(setsRule(true), {{21, 15}, {21, 10}, {21, 5}}); });
    add("too few sets", [] { validateSetScores(setsRule(true), {{21, 15}}); });

    add("result of an unknown match", [] {
        Tournament t = made(System::singleElimination, 4);
        TournamentMatch unknown;
        unknown.id = "R9M9";
        enterResult(t, unknown, 1, 0);
    });
    // With four participants R2M1 is the final, whose places stay empty until the first round has
    // results.
    add("result without both participants", [] {
        Tournament t = made(System::singleElimination, 4);
        enterResult(t, *t.match(std::string("R2M1")), 1, 0);
    });
    // The match is copied, so the second call passes the same data as the first, still not
    // completed. The refusal therefore has to come from the state kept in the tournament.
    add("result entered twice", [] {
        Tournament t = made(System::singleElimination, 4);
        const TournamentMatch first = firstWithBoth(t);
        enterResult(t, first, 1, 0);
        enterResult(t, first, 1, 0);
    });
    // The broken route is planted in the front match, so the error appears only if firstWithBoth
    // picks that same match.
    add("a route to a missing match", [] {
        Tournament t = made(System::doubleElimination, 4);
        t.matches.front().winnerNextMatchId = "W9M9";
        enterResult(t, firstWithBoth(t), 1, 0);
    });
    // Routes to GF2 are cleared along with the match, so that the missing repeat itself is
    // reported and not a dangling route. The participants are set by hand to avoid playing the
    // whole bracket.
    add("a grand final without its repeat", [] {
        Tournament t = made(System::doubleElimination, 4);
        std::erase_if(t.matches, [](const TournamentMatch& m) { return m.id == "GF2"; });
        for (auto& m : t.matches) {
            if (m.winnerNextMatchId == "GF2") m.winnerNextMatchId.reset();
            if (m.loserNextMatchId == "GF2") m.loserNextMatchId.reset();
        }
        TournamentMatch& grandFinal = *t.match(std::string("GF1"));
        grandFinal.participantAId = "p1";
        grandFinal.participantBId = "p2";
        enterResult(t, grandFinal, 1, 0);
    });

    // Four participants give two first-round matches, so one is still waiting at the second call
    // and the busy station is the obstacle.
    add("calling to a busy station", [] {
        Tournament t = made(System::singleElimination, 4);
        const PlayingStation station = t.stations.front();
        assignNext(t, station);
        assignNext(t, station);
    });
    // Two participants make a single match. The first station takes it, and the second is free but
    // has nothing left to call.
    add("nothing to call", [] {
        Tournament t = made(System::singleElimination, 2);
        assignNext(t, PlayingStation(t.stations[0]));
        assignNext(t, PlayingStation(t.stations[1]));
    });
    // settingsFor marks nobody as having paid, so turning the fee on is enough to block the call.
    add("entry fee not paid", [] {
        Tournament t = made(System::singleElimination, 4);
        t.hasEntryFee = true;
        assignNext(t, PlayingStation(t.stations.front()));
    });
    add("countdown without a waiting period", [] {
        Tournament t = made(System::singleElimination, 4);
        const TournamentMatch called = assignNext(t, PlayingStation(t.stations.front()));
        startArrivalCountdown(t, called);
    });
    // The waiting period is set here so that the missing call to a station is the one thing wrong.
    // The next case goes further and confirms the start first.
    add("countdown for a match not called", [] {
        Tournament t = made(System::singleElimination, 4);
        t.waitingPeriodMinutes = 5;
        startArrivalCountdown(t, TournamentMatch(t.matches.front()));
    });
    add("countdown after the start", [] {
        Tournament t = made(System::singleElimination, 4);
        t.waitingPeriodMinutes = 5;
        const TournamentMatch called = assignNext(t, PlayingStation(t.stations.front()));
        confirmMatchStarted(t, called);
        startArrivalCountdown(t, called);
    });

    add("forfeit to an outsider", [] {
        Tournament t = made(System::singleElimination, 4);
        enterForfeit(t, TournamentMatch(firstWithBoth(t)), "p99");
    });
    add("disqualifying an unknown participant", [] {
        Tournament t = made(System::singleElimination, 4);
        disqualifyParticipant(t, "p99", "Odešel", false);
    });
    // The reason is two spaces, so this also checks that blank text counts as no reason.
    add("disqualifying without a reason", [] {
        Tournament t = made(System::singleElimination, 4);
        disqualifyParticipant(t, "p1", "  ", false);
    });
    const auto lateEntrant = [](const std::string& name) {
        Participant p;
        p.id = "late";
        p.name = name;
        return p;
    };
    // The name differs from "Hráč 1" in its first letter's case and in the spaces around it, and
    // must still count as taken. A bracket of four also has no bye, so the name has to be checked
    // before the bye for this message to appear.
    add("late entrant with a taken name", [&] {
        Tournament t = made(System::singleElimination, 4);
        addLateParticipant(t, lateEntrant(" hráč 1 "));
    });
    add("late entrant without a name", [&] {
        Tournament t = made(System::singleElimination, 4);
        addLateParticipant(t, lateEntrant(" "));
    });
    add("late entrant without a bye", [&] {
        Tournament t = made(System::singleElimination, 4);
        addLateParticipant(t, lateEntrant("Opozdilec"));
    });

    // Three participants leave a bye in the bracket, so the completed flag, set by hand, is what
    // rules out a late entry.
    Tournament completed = made(System::singleElimination, 3);
    completed.completed = true;
    addReason("completed", completed);
    addReason("UK Open", made(System::singleElimination, 3, [](CreateSettings& s) { s.randomDrawEachRound = true; }));
    addReason("groups", groupsOfFour(false));
    addReason("Swiss", made(System::swiss, 6, [](CreateSettings& s) { s.swissRounds = 3; }));
    addReason("round robin", made(System::roundRobin, 4));
    Tournament doubleStarted = made(System::doubleElimination, 3);
    enterResult(doubleStarted, firstWithBoth(doubleStarted), 1, 0);
    addReason("double elimination under way", doubleStarted);
    addReason("double elimination without a bye", made(System::doubleElimination, 4));
    // Both first-round results are entered and the final is called to a station, which puts the
    // second round under way.
    Tournament secondRound = made(System::singleElimination, 4);
    enterResult(secondRound, *secondRound.match(std::string("R1M1")), 1, 0);
    enterResult(secondRound, *secondRound.match(std::string("R1M2")), 1, 0);
    assignNext(secondRound, PlayingStation(secondRound.stations.front()));
    addReason("second round under way", secondRound);
    addReason("single elimination without a bye", made(System::singleElimination, 4));

    // The deadline moves through its three states: absent, 300,000,000 microseconds or five
    // minutes ahead, and one second past. The wide margin keeps a slow run from letting the
    // countdown end early.
    TournamentMatch called;
    out.push_back({"arrival countdown not started", arrivalTimeLabel(called)});
    called.arrivalDeadline = DateTime::now().plusMicroseconds(300'000'000);
    out.push_back({"arrival countdown running", arrivalTimeLabel(called)});
    called.arrivalDeadline = DateTime::now().plusMicroseconds(-1'000'000);
    out.push_back({"arrival countdown over", arrivalTimeLabel(called)});

    // Round names, kept in Czech by the drawing and translated when shown.
    const Tournament seeded = made(System::singleElimination, 8);
    // Eight participants play three knockout rounds, so one match from each round covers the
    // different round names.
    for (const char* id : {"R1M1", "R2M1", "R3M1"})
        out.push_back({"knockout round name", czechMatchRoundName(seeded, *seeded.match(std::string(id)))});
    const Tournament twice = made(System::doubleElimination, 8);
    for (const char* id : {"W1M1", "L1M1", "L4M1", "GF1", "GF2"})
        out.push_back({"double elimination round name", czechMatchRoundName(twice, *twice.match(std::string(id)))});
    return out;
}

// Compares UTF-8 byte sequences, which cannot match in the middle of another character. A Czech
// text without accents, such as "Turnaj", is not recognised.
bool hasCzechLetter(std::string_view text) {
    static const std::vector<std::string_view> letters = {"á", "č", "ď", "é", "ě", "í", "ň", "ó", "ř", "š",
                                                          "ť", "ú", "ů", "ý", "ž", "Á", "Č", "Ď", "É", "Ě",
                                                          "Í", "Ň", "Ó", "Ř", "Š", "Ť", "Ú", "Ů", "Ý", "Ž"};
    for (const auto letter : letters)
        if (text.find(letter) != std::string_view::npos) return true;
    return false;
}

class EngineMessagesInEnglish : public test::EnglishMode {};

// The engine's messages have to stay Czech even in English mode, since translation happens when
// they are shown. A result that differs from the original is not enough: a Czech letter left in it
// reveals a half-translated message.
TEST_F(EngineMessagesInEnglish, EveryMessageHasEnglish) {
    for (const Produced& p : producedMessages()) {
        SCOPED_TRACE(p.what);
        if (!hasCzechLetter(p.message)) {
            ADD_FAILURE() << "expected a Czech message, got: " << p.message;
            continue;
        }
        const std::string english = AppLocale::text(p.message);
        EXPECT_NE(english, p.message);
        EXPECT_FALSE(hasCzechLetter(english)) << p.message << " -> " << english;
    }
}

// Uses numbers and ids that mostly differ from those in the calls above, such as set 12 and match
// GBR2M1, so a translation tied to one fixed value would fail.
TEST_F(EngineMessagesInEnglish, NumbersAndMatchIdsAreKept) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Vítěz musí dosáhnout přesně 3; poražený méně.", "The winner must reach exactly 3; the loser less."},
        {"Součet odehraných her musí být 10.", "The total of games played must be 10."},
        {"Set 12 musí mít jednoznačného vítěze.", "Set 12 must have a clear winner."},
        {"Set 1: skóre nesmí překročit 30.", "Set 1: the score must not exceed 30."},
        {"Set 1: vítěz musí dosáhnout alespoň 21 a vést o 2.",
         "Set 1: the winner must reach at least 21 and lead by 2."},
        {"Set 3: vítěz musí dosáhnout alespoň 15.", "Set 3: the winner must reach at least 15."},
        {"Nikdo nezískal potřebný počet setů: 2.", "Nobody won the required number of sets: 2."},
        {"Turnaj je poškozený: zápas GF2 neexistuje.", "The tournament is damaged: match GF2 does not exist."},
        {"Turnaj je poškozený: zápas GBR2M1 neexistuje.", "The tournament is damaged: match GBR2M1 does not exist."},
    };
    for (const auto& [czech, english] : cases) EXPECT_EQ(AppLocale::text(czech), english) << czech;
}

// --- the engine's own sources

// A C++ source as its statements: each is the text between two of ; { } with
// comments left out and adjacent string literals joined, and the literals
// listed apart. Digit separators (60'000) are not character literals.
struct Statement {
    std::vector<std::string> words;  // identifiers and keywords, in order; a literal shows as "\""
    // The nth quote mark in words stands for the nth entry here; messageTextsIn depends on the two
    // staying in step.
    std::vector<std::string> literals;
};

// Reads the source in one pass without parsing it. The list starts with one empty statement so
// that back() is valid from the first token; empty statements between delimiters do no harm.
std::vector<Statement> statementsOf(const std::string& source) {
    std::vector<Statement> statements(1);
    bool literalOpen = false;  // the last token was a literal, so the next one joins it
    std::size_t i = 0;
    const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    while (i < source.size()) {
        const char c = source[i];
        // Comments and white space leave literalOpen alone, so literals separated by either still
        // join, as they do in C++.
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            if (i == std::string::npos) break;
            continue;
        }
        if (source.compare(i, 2, "/*") == 0) {
            i = source.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
            continue;
        }
        if (c == '"') {
            std::string text;
            ++i;
            while (i < source.size() && source[i] != '"') {
                // A backslash is copied together with the character after it, so an escaped quote
                // does not end the literal. Escapes stay as written in the source.
                if (source[i] == '\\' && i + 1 < source.size()) text += source[i++];
                text += source[i++];
            }
            ++i;
            Statement& current = statements.back();
            if (literalOpen) {
                current.literals.back() += text;
            } else {
                current.literals.push_back(text);
                current.words.emplace_back("\"");
            }
            literalOpen = true;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // Any other token ends the joining, so "a" + "b" is kept as two literals.
        literalOpen = false;
        if (c == '\'') {
            if (i > 0 && isWordChar(source[i - 1])) {
                ++i;  // a digit separator
                continue;
            }
            // The search starts beyond the character itself, or beyond the escaped one, so neither
            // '"' nor '\'' is cut short. Skipping the whole literal also keeps the quote in '"'
            // from opening a string.
            i = source.find('\'', source[i + 1] == '\\' ? i + 3 : i + 2) + 1;
            continue;
        }
        // Delimiters inside literals and comments have been consumed above, so these really split
        // the code.
        if (c == ';' || c == '{' || c == '}') {
            statements.emplace_back();
            ++i;
            continue;
        }
        if (isWordChar(c)) {
            std::size_t end = i;
            while (end < source.size() && isWordChar(source[end])) ++end;
            statements.back().words.push_back(source.substr(i, end - i));
            i = end;
            continue;
        }
        // Other punctuation is dropped, so a literal in brackets after return still directly
        // follows that word.
        ++i;
    }
    return statements;
}

bool contains(const std::vector<std::string>& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The texts of the messages: every literal in a statement that throws or names
// an engine error, and a literal returned as it is (the reasons of late entry).
std::vector<std::string> messageTextsIn(const std::string& source) {
    std::vector<std::string> texts;
    for (const Statement& s : statementsOf(source)) {
        // One such word marks the whole statement, so each piece of a message built with + is
        // collected.
        const bool fails = contains(s.words, "throw") || contains(s.words, "ArgumentError") ||
                           contains(s.words, "StateError") || contains(s.words, "EngineError");
        // The literal index advances at quote marks only, which keeps it aligned with the words.
        for (std::size_t w = 0, literal = 0; w < s.words.size(); ++w) {
            if (s.words[w] != "\"") continue;
            const bool returned = w > 0 && s.words[w - 1] == "return";
            const std::string& text = s.literals[literal++];
            // Pieces made of punctuation or digits alone would match almost any message, so they
            // are ignored. Bytes from 0x80 up count as letters because Czech ones are encoded with
            // them.
            const bool wordy = std::any_of(text.begin(), text.end(), [](char c) {
                return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
            });
            if ((fails || returned) && wordy) texts.push_back(text);
        }
    }
    return texts;
}

TEST(EngineSourceScan, FindsThrownAndReturnedTexts) {
    const std::string source = R"src(
        // throw StateError("v poznámce");
        const auto wait = 60'000'000; const char quote = '"';
        if (x) throw ArgumentError("První " + std::to_string(n) + " část" /* ; */
            " a pokračování.");
        std::string name = tr("Finále");
        switch (s) { case A: return "Důvod."; case B: return english ? "Board" : "Terč"; }
        auto error = StateError(prefix + ": konec.");
    )src";
    // The number splits the first message in two, while its second half joins across the comment.
    // "Finále" is neither thrown nor returned, and "Board" and "Terč" do not directly follow
    // return, so none of them is expected.
    const std::vector<std::string> expected = {"První ", " část a pokračování.", "Důvod.", ": konec."};
    EXPECT_EQ(messageTextsIn(source), expected);
}

// Looks for each source text as a part of some produced message, since numbers and names inserted
// at run time divide a message into pieces.
TEST(EngineMessages, TheCallsAboveProduceEveryMessageOfTheEngineSources) {
    std::vector<std::string> produced;
    for (const Produced& p : producedMessages()) produced.push_back(p.message);
    std::size_t found = 0;
    // The build has to define ARVELO_ENGINE_SOURCES as the engine's source folder. Subfolders are
    // not entered.
    for (const auto& entry : std::filesystem::directory_iterator(ARVELO_ENGINE_SOURCES)) {
        const auto extension = entry.path().extension();
        if (extension != ".cpp" && extension != ".h") continue;
        std::ifstream file(entry.path());
        const std::string source{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        for (const std::string& text : messageTextsIn(source)) {
            ++found;
            const bool covered = std::any_of(produced.begin(), produced.end(), [&](const std::string& message) {
                return message.find(text) != std::string::npos;
            });
            EXPECT_TRUE(covered) << entry.path().filename().string() << ": no engine call above produces \"" << text
                                 << "\"; add one, and English for it";
        }
    }
    // Without this the test would pass on an empty folder or with a scanner that finds nothing.
    // Repeated texts count each time.
    EXPECT_GT(found, 40u) << "the scan no longer finds the engine's messages";
}

}  // namespace
}  // namespace arvelo
