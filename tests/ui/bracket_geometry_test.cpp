// Where the bracket drawings put their cards and lines, checked against known
// figures; no widgets needed.

#include <gtest/gtest.h>

#include <algorithm>

#include "tournament_fixture.h"
#include "ui/bracket/bracket_geometry.h"
#include "ui/bracket/winner_route.h"

using namespace arvelo;
using namespace arvelo::bracket;

namespace {

Tournament created(TournamentSystem system, int participants,
                   GrandFinalMode grandFinal = GrandFinalMode::resetIfLoserWins) {
    // Builds a tournament through the engine from fixed settings. Only the system, the number of
    // entrants and the grand final mode vary, and the constant seed keeps the draw from being a
    // source of difference between runs.
    CreateSettings s;
    s.id = "t-bracket";
    s.name = "Pavouk";
    s.date = DateTime::fromParts(2025, 3, 14);
    s.sport = "Šipky";
    s.participants = test::numberedPlayers(participants);
    s.system = system;
    s.scoringRule = test::bestOfThreeSets();
    s.seed = 7;
    s.grandFinalMode = grandFinal;
    return TournamentEngine::create(s);
}

const CardGeometry& cardOf(const BracketGeometry& g, const std::string& matchId) {
    // Looks the card up by match id and throws when there is none, since a reference cannot stand
    // for a missing card. The result points into the drawing's own list, so it must not be used
    // after that drawing is replaced.
    const auto found =
        std::find_if(g.cards.begin(), g.cards.end(), [&](const auto& c) { return c.matchId == matchId; });
    if (found == g.cards.end()) throw std::runtime_error("no card for " + matchId);
    return *found;
}

const TournamentMatch& matchAt(const Tournament& t, std::int64_t round, std::int64_t position) {
    // The match has to exist, as the search result is dereferenced directly. Rounds count from 1
    // and positions from 0, so the final of eight is round 3, position 0.
    return *std::find_if(t.matches.begin(), t.matches.end(),
                         [&](const auto& m) { return m.round == round && m.position == position; });
}

// Needs a path with at least one element.
QPointF lastPoint(const QPainterPath& path) { return path.elementAt(path.elementCount() - 1); }

// Leaves the successor ids and slots unset, so the drawing has only round and position to go by
// until a test fills them in.
TournamentMatch bareMatch(const std::string& id, std::int64_t round, std::int64_t position) {
    TournamentMatch m;
    m.id = id;
    m.round = round;
    m.position = position;
    return m;
}

// Compares each pair of cards once, by starting the inner loop after the outer card. Cards may
// touch each other or the canvas edge: QRectF counts shared edges as contained but not as
// intersecting.
void expectNoOverlapInside(const BracketGeometry& g, const std::string& what) {
    const QRectF canvas({0, 0}, g.canvas);
    for (std::size_t i = 0; i < g.cards.size(); ++i) {
        EXPECT_TRUE(canvas.contains(g.cards[i].rect)) << what << " " << g.cards[i].matchId << " leaves the canvas";
        for (std::size_t j = i + 1; j < g.cards.size(); ++j) {
            EXPECT_FALSE(g.cards[i].rect.intersects(g.cards[j].rect))
                << what << ": " << g.cards[i].matchId << " overlaps " << g.cards[j].matchId;
        }
    }
}

}  // namespace

TEST(BracketGeometry, EightLeftToRightStandsInColumnsEachCardMidwayBetweenItsFeeders) {
    const auto t = created(TournamentSystem::singleElimination, 8);
    const auto g = singleBracket(t);
    EXPECT_EQ(g.canvas, QSizeF(1000, 448));
    // Columns are 320 apart (145, 465, 785) and first-round rows 112 apart. Every later card has
    // the mean height of its two feeders: (56 + 168) / 2 = 112, (280 + 392) / 2 = 336, and (112 +
    // 336) / 2 = 224 for the final.
    const struct {
        std::int64_t round, position;
        QPointF center;
    } expected[] = {
        {1, 0, {145, 56}},  {1, 1, {145, 168}}, {1, 2, {145, 280}}, {1, 3, {145, 392}},
        {2, 0, {465, 112}}, {2, 1, {465, 336}}, {3, 0, {785, 224}},
    };
    ASSERT_EQ(g.cards.size(), std::size(expected));
    for (const auto& e : expected) {
        // The table gives centres; a card of 250 by 82 therefore starts 125 to the left and 41
        // above.
        const auto& card = cardOf(g, matchAt(t, e.round, e.position).id);
        EXPECT_EQ(card.rect, QRectF(e.center.x() - 125, e.center.y() - 41, 250, 82)) << card.matchId;
    }
    // Seven matches, and each but the final sends one line onwards.
    EXPECT_EQ(g.lines.size(), 6u);
    EXPECT_FALSE(g.focusX);
}

TEST(BracketGeometry, EightMirroredSplitsTheHalvesAroundTheFinal) {
    const auto t = created(TournamentSystem::singleElimination, 8);
    const auto g = mirroredBracket(t);
    // Two halves of 680 and the final's column of 275.
    EXPECT_EQ(g.canvas, QSizeF(1635, 360));
    // The right half mirrors the left: 1635 - 145 = 1490 for its first round, then 320 inwards to
    // 1170 for its semifinal. Positions 2 and 3 start again at the top, at the heights of
    // positions 0 and 1.
    const struct {
        std::int64_t round, position;
        QPointF center;
    } expected[] = {
        {1, 0, {145, 56}},
        {1, 1, {145, 168}},
        {2, 0, {465, 112}},
        // The right half from the right edge inwards, starting at the top.
        {1, 2, {1490, 56}},
        {1, 3, {1490, 168}},
        {2, 1, {1170, 112}},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(cardOf(g, matchAt(t, e.round, e.position).id).rect.center(), e.center)
            << e.round << "/" << e.position;
    }
    const auto& final = cardOf(g, matchAt(t, 3, 0).id);
    EXPECT_EQ(final.rect.size(), QSizeF(275, 78));
    EXPECT_DOUBLE_EQ(final.rect.center().x(), 1635 / 2.0);
    ASSERT_TRUE(g.trophy);
    EXPECT_DOUBLE_EQ(g.trophy->center().x(), 1635 / 2.0);
    // Only the lines inside each half; none into the final.
    EXPECT_EQ(g.lines.size(), 4u);
    for (const auto& line : g.lines) {
        const auto box = line.boundingRect();
        // The final's column runs from 680 to 955, so a line has to end at or before the first or
        // begin at or after the second.
        EXPECT_TRUE(box.right() <= 680 || box.left() >= 680 + 275) << box.left() << " " << box.right();
    }
    ASSERT_EQ(g.texts.size(), 1u);
    EXPECT_EQ(g.texts[0].text, "FINÁLE");
}

TEST(BracketGeometry, OnlyAFinalMirroredWaitsInBothHalves) {
    // Two entrants make a single match, the final, so neither half has a card and each shows the
    // waiting text instead.
    const auto t = created(TournamentSystem::singleElimination, 2);
    const auto g = mirroredBracket(t);
    ASSERT_EQ(g.cards.size(), 1u);
    const auto waiting = std::count_if(g.texts.begin(), g.texts.end(), [](const auto& text) {
        return text.role == TextRole::waiting && text.text == "Čeká na vytvoření zápasů";
    });
    EXPECT_EQ(waiting, 2);
    EXPECT_DOUBLE_EQ(g.cards[0].rect.center().x(), g.canvas.width() / 2);
    // Trophy 36, title 24, gap 10 and the card 78, centred as one column in 360.
    EXPECT_EQ(g.canvas.height(), 360);
    // The column of 148 starts at 106, and 36 + 24 + 10 = 70 lies above the card, which puts its
    // top at 176.
    EXPECT_DOUBLE_EQ(g.cards[0].rect.top(), (360 - 148) / 2.0 + 70);
}

TEST(BracketGeometry, NoMatchesShowsOnlyTheWaitingText) {
    Tournament t;
    const auto g = singleBracket(t);
    EXPECT_TRUE(g.cards.empty());
    EXPECT_TRUE(g.lines.empty());
    ASSERT_EQ(g.texts.size(), 1u);
    EXPECT_EQ(g.texts[0].text, "Čeká na vytvoření zápasů");
    // The text's rectangle is the whole canvas, as there is no card to leave room for.
    EXPECT_EQ(g.texts[0].rect, QRectF({0, 0}, g.canvas));
}

TEST(BracketGeometry, LinesEnterTheRowOfTheirSlot) {
    Tournament t;
    // Without successor ids: position decides; an odd position feeds slot 1.
    t.matches = {bareMatch("a", 1, 0), bareMatch("b", 1, 1), bareMatch("f", 2, 0)};
    auto g = singleBracket(t);
    ASSERT_EQ(g.lines.size(), 2u);
    // Copied as a point, not kept as a reference to the card, because the drawing is replaced
    // below and this centre is still needed.
    const QPointF final = cardOf(g, "f").rect.center();
    EXPECT_EQ(lastPoint(g.lines[0]), QPointF(final.x() - 125, final.y() - 15));
    EXPECT_EQ(lastPoint(g.lines[1]), QPointF(final.x() - 125, final.y() + 15));
    EXPECT_EQ(g.lines[0].elementAt(0), QPointF(145 + 125, 56));

    // A stated successor and slot win over the position.
    t.matches[0].winnerNextMatchId = "f";
    t.matches[0].winnerNextSlot = 1;
    g = singleBracket(t);
    EXPECT_EQ(lastPoint(g.lines[0]), QPointF(final.x() - 125, final.y() + 15));

    // Mirrored, the line leaves the card's left edge and enters the right one.
    g = singleBracket(t, true);
    const QPointF mirroredFinal = cardOf(g, "f").rect.center();
    // Mirroring swaps left and right only: the second card keeps its height of 168, and slot 1
    // still means the lower row.
    EXPECT_EQ(g.lines[1].elementAt(0), QPointF(cardOf(g, "b").rect.left(), 168));
    EXPECT_EQ(lastPoint(g.lines[1]), QPointF(mirroredFinal.x() + 125, mirroredFinal.y() + 15));
}

TEST(BracketGeometry, WinnerRouteIsStraightWhenTheRowsDifferBy35OrLess) {
    // Both points are card centres, so the route starts at the right edge, x 125, and ends at the
    // target's left edge, 300 - 125 = 175. The target row lies 15 above the centre for slot 0 and
    // 15 below for slot 1: a centre at 120 with slot 1 gives 135, a drop of 35 that stays
    // straight, while 121 gives 136 and bends.
    const struct {
        double toY;
        int slot;
        bool straightWhenLevel;
        int points;
    } cases[] = {
        {100, 0, true, 2},   // 15 up
        {120, 1, true, 2},   // 35 down
        {121, 1, true, 4},   // 36 down
        {65, 1, true, 2},    // 35 up through the lower row
        {100, 0, false, 4},  // the single bracket always bends
    };
    for (const auto& c : cases) {
        const auto path = winnerRoute({0, 100}, {300, c.toY}, c.slot, c.straightWhenLevel);
        ASSERT_EQ(path.elementCount(), c.points) << c.toY << " " << c.slot;
        EXPECT_EQ(path.elementAt(0), QPointF(125, 100));
        if (c.points == 2) {
            // A straight route keeps the height it started at and does not end exactly on the row:
            // it arrives at 100 even where the row is at 135.
            EXPECT_EQ(lastPoint(path), QPointF(175, 100));
        } else {
            // A bent route turns halfway across the gap, at (125 + 175) / 2 = 150, and reaches the
            // exact height of the row.
            EXPECT_EQ(path.elementAt(1), QPointF(150, 100));
            EXPECT_EQ(lastPoint(path), QPointF(175, c.toY + (c.slot == 0 ? -15 : 15)));
        }
    }
}

TEST(BracketGeometry, ThirteenDoubleEliminationPlacesBothBracketsAndTheGrandFinals) {
    const auto t = created(TournamentSystem::doubleElimination, 13);
    const auto g = doubleBracket(t);
    // Sixteen places: winners rounds 1-4, losers rounds 1-6.
    const double d = 7 * 300 + 150;
    EXPECT_EQ(g.canvas, QSizeF(6 * 300 + d + 220, 8 * 112 + 100));
    EXPECT_EQ(g.focusX, d);
    // Winners rows are 112 apart starting at 116, which puts W1M8 at 900 and W2M1 at 172, midway
    // between 116 and 228.
    EXPECT_EQ(cardOf(g, "W1M1").rect.center(), QPointF(d, 116));
    EXPECT_EQ(cardOf(g, "W1M8").rect.center(), QPointF(d, 56 + 60 + 7 * 112));
    EXPECT_EQ(cardOf(g, "W2M1").rect.center(), QPointF(d + 300, 172));
    // Four matches share the 896 of the eight rows, 224 each: the first is centred at 112 + 50 =
    // 162, the fourth at 784 + 50 = 834.
    EXPECT_EQ(cardOf(g, "L1M1").rect.center(), QPointF(d - 300, 896 / 4 * 0.5 + 50));
    EXPECT_EQ(cardOf(g, "L1M4").rect.center(), QPointF(d - 300, 896 / 4 * 3.5 + 50));
    EXPECT_EQ(cardOf(g, "L6M1").rect.center(), QPointF(d - 6 * 300, 498));
    // The two grand finals stand 50 above and 50 below 498, the middle of the canvas of 996 and
    // the height of the losers' final.
    EXPECT_EQ(cardOf(g, "GF1").rect.center(), QPointF(4 * 300 + d, 448));
    EXPECT_EQ(cardOf(g, "GF2").rect.center(), QPointF(4 * 300 + d, 548));
    EXPECT_EQ(cardOf(g, "GF1").label, "Velké finále");
    EXPECT_EQ(cardOf(g, "GF2").label, "Velké finále – 2. zápas");
    EXPECT_EQ(cardOf(g, "W2M1").label, "Horní pavouk – 2. kolo");
    EXPECT_EQ(cardOf(g, "L3M1").label, "Dolní pavouk – 3. kolo");
    EXPECT_EQ(cardOf(g, "L6M1").label, "Finále dolního pavouka");
    EXPECT_EQ(cardOf(g, "W1M1").loserReference, "B1");

    // Losers wait for their players: no bye, but the pairing they lose in and its reference.
    const auto& waiting = cardOf(g, "L1M1");
    const auto* l1 = t.match("L1M1");
    for (int slot = 0; slot < 2; ++slot) {
        // Finds the match whose loser drops into this slot. Both slots need such a sender with its
        // two players known, because their names are read below to build the expected pairing.
        const auto sender = std::find_if(t.matches.begin(), t.matches.end(), [&](const TournamentMatch& m) {
            return m.loserNextMatchId == "L1M1" && m.loserNextSlot == slot;
        });
        ASSERT_NE(sender, t.matches.end());
        const auto& row = waiting.rows[static_cast<std::size_t>(slot)];
        EXPECT_FALSE(row.bye);
        EXPECT_TRUE(row.fromLoser);
        EXPECT_EQ(row.awaitedPairing,
                  t.participant(sender->participantAId)->name + " – " + t.participant(sender->participantBId)->name);
    }
    // A missing reference is compared as a question mark.
    EXPECT_EQ(waiting.rows[0].inputReference, l1->inputAReference.value_or("?"));
    EXPECT_EQ(waiting.rows[1].inputReference, l1->inputBReference.value_or("?"));

    // Headings at y 8: round 1 over the winners' first column, the titles beside.
    ASSERT_EQ(g.texts.size(), 3u);
    // With x 2250 for the first winners column, its heading starts at that column's card edge,
    // 2125. The winners' title starts at the second column's card edge, 2425, and the losers'
    // title runs from 20 to 2120, just short of the first heading.
    EXPECT_EQ(g.texts[0].rect.topLeft(), QPointF(d - 125, 8));
    EXPECT_EQ(g.texts[1].rect.left(), d + 175);
    EXPECT_EQ(g.texts[1].rect.width(), 4 * 300);
    EXPECT_EQ(g.texts[2].rect.left(), 20);
    EXPECT_EQ(g.texts[2].rect.width(), d - 150);

    // Only winner routes: every match with a successor but the losers' routes.
    std::size_t routes = 0;
    for (const auto& m : t.matches) routes += m.winnerNextMatchId ? 1 : 0;
    EXPECT_EQ(g.lines.size(), routes);
}

TEST(BracketGeometry, DoubleWinnerRouteAtNearlyTheSameHeightIsOneStraightLine) {
    const auto t = created(TournamentSystem::doubleElimination, 13);
    const auto g = doubleBracket(t);
    // Identifies a line by its first point, the middle of the card's left edge. This suits losers
    // matches whose route runs to the next losers round; the losers' final leaves from its bottom
    // edge and would not be found.
    const auto lineFrom = [&](const std::string& id) {
        const auto& rect = cardOf(g, id).rect;
        const QPointF start(rect.left(), rect.center().y());  // losers run leftwards
        const auto found =
            std::find_if(g.lines.begin(), g.lines.end(), [&](const auto& line) { return line.elementAt(0) == start; });
        if (found == g.lines.end()) throw std::runtime_error("no line from " + id);
        return *found;
    };
    // L1M1 feeds the upper row of L2M1 at the same height: a drop of 15.
    const auto straight = lineFrom("L1M1");
    // Both cards are centred at 162 and the upper row is at 147, so the difference of 15 is within
    // the limit of 35 and the line stays at 162.
    EXPECT_EQ(straight.elementCount(), 2);
    EXPECT_EQ(lastPoint(straight), QPointF(cardOf(g, "L2M1").rect.right(), cardOf(g, "L1M1").rect.center().y()));
    // L2M2 feeds the lower row of L3M1 far above it.
    EXPECT_EQ(lineFrom("L2M2").elementCount(), 4);
}

// Lines run only between the cards they join: through no other card.
void expectLinesAroundCards(const BracketGeometry& g, const std::string& what) {
    // Finds the card at a line's end. The card is widened by 1 because lines start and end exactly
    // on card edges. A null result exempts no card at that end from the check below.
    const auto cardAt = [&](QPointF point) -> const CardGeometry* {
        for (const auto& card : g.cards)
            if (card.rect.adjusted(-1, -1, 1, 1).contains(point)) return &card;
        return nullptr;
    };
    for (const auto& line : g.lines) {
        const auto* source = cardAt(line.elementAt(0));
        const auto* target = cardAt(lastPoint(line));
        for (int i = 1; i < line.elementCount(); ++i) {
            const QPointF a = line.elementAt(i - 1);
            const QPointF b = line.elementAt(i);
            // Segments are horizontal or vertical: their bounding box is the segment.
            const QRectF segment(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                                 QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
            for (const auto& card : g.cards) {
                // Compared by address, which works because both pointers come from the same list
                // of cards.
                if (&card == source || &card == target) continue;
                // Shrunk by 1, so a line that only runs along a card's edge does not count as
                // crossing it.
                const QRectF inside = card.rect.adjusted(1, 1, -1, -1);
                // A horizontal or vertical segment has no height or no width, and QRectF never
                // reports an intersection for such a rectangle. The extra 0.01 gives it an area;
                // without it the check could not fail.
                EXPECT_FALSE(inside.intersects(segment.adjusted(0, 0, 0.01, 0.01)))
                    << what << ": the line from " << (source ? source->matchId : "?") << " crosses " << card.matchId;
            }
        }
    }
}

TEST(BracketGeometry, LinesCrossNoOtherCard) {
    // Starts at 3 because the same loop also draws double elimination, which the tests here use
    // from three entrants up. Sizes that are not powers of two bring in incomplete first rounds.
    for (int size = 3; size <= 64; ++size) {
        const auto single = created(TournamentSystem::singleElimination, size);
        expectLinesAroundCards(singleBracket(single), "single " + std::to_string(size));
        expectLinesAroundCards(mirroredBracket(single), "mirrored " + std::to_string(size));
        for (const auto mode : {GrandFinalMode::resetIfLoserWins, GrandFinalMode::singleMatchCustom}) {
            expectLinesAroundCards(doubleBracket(created(TournamentSystem::doubleElimination, size, mode)),
                                   "double " + std::to_string(size));
        }
    }
}

TEST(BracketGeometry, TheLosersChampionReachesTheGrandFinalBelowBothBrackets) {
    const auto t = created(TournamentSystem::doubleElimination, 13);
    const auto g = doubleBracket(t);
    const auto& losersFinal = cardOf(g, "L6M1").rect;
    const auto& grandFinal = cardOf(g, "GF1").rect;
    // This route leaves from the middle of the card's bottom edge, unlike the other losers routes,
    // which leave from the left edge.
    const auto line = std::find_if(g.lines.begin(), g.lines.end(), [&](const auto& l) {
        return l.elementAt(0) == QPointF(losersFinal.center().x(), losersFinal.bottom());
    });
    ASSERT_NE(line, g.lines.end());
    // Into the lower row of the first grand final, from its far side.
    EXPECT_EQ(lastPoint(*line), QPointF(grandFinal.right(), grandFinal.center().y() + 15));
    // Heights grow downwards, so the largest y is the lowest point. It has to be 25 above the
    // canvas edge, under the cards of both brackets.
    double lowest = 0;
    for (int i = 0; i < line->elementCount(); ++i) lowest = std::max(lowest, line->elementAt(i).y);
    EXPECT_EQ(lowest, g.canvas.height() - 25);

    // The second grand final hangs under the first.
    const auto& second = cardOf(g, "GF2").rect;
    // The joint between the two grand finals goes from the bottom middle of the first card to the
    // top middle of the second.
    const auto joint = std::find_if(g.lines.begin(), g.lines.end(), [&](const auto& l) {
        return l.elementAt(0) == QPointF(grandFinal.center().x(), grandFinal.bottom());
    });
    ASSERT_NE(joint, g.lines.end());
    EXPECT_EQ(lastPoint(*joint), QPointF(second.center().x(), second.top()));
}

TEST(BracketGeometry, SingleGrandFinalSitsAtMidHeight) {
    const auto t = created(TournamentSystem::doubleElimination, 13, GrandFinalMode::singleMatchCustom);
    const auto g = doubleBracket(t);
    // Without a second match to make room for, the card takes the middle itself instead of
    // standing 50 above it.
    EXPECT_EQ(cardOf(g, "GF1").rect.center().y(), g.canvas.height() / 2);
    EXPECT_EQ(std::count_if(g.cards.begin(), g.cards.end(), [](const auto& c) { return c.matchId == "GF2"; }), 0);
}

TEST(BracketGeometry, NoTwoCardsOverlapAtAnySize) {
    for (int size = 2; size <= 64; ++size) {
        const auto single = created(TournamentSystem::singleElimination, size);
        expectNoOverlapInside(singleBracket(single), "single " + std::to_string(size));
        expectNoOverlapInside(mirroredBracket(single), "mirrored " + std::to_string(size));
        // Two entrants are checked in the single elimination drawings only.
        if (size < 3) continue;
        for (const auto mode : {GrandFinalMode::resetIfLoserWins, GrandFinalMode::singleMatchCustom}) {
            const auto twice = created(TournamentSystem::doubleElimination, size, mode);
            const auto g = doubleBracket(twice);
            // Each match must have its card; otherwise one left out of the drawing would pass the
            // overlap check unnoticed.
            EXPECT_EQ(g.cards.size(), twice.matches.size());
            expectNoOverlapInside(g, "double " + std::to_string(size));
        }
    }
}
