#pragma once
// Where everything of a bracket drawing goes, as plain data computed from a
// tournament: the canvas size, each match card with the texts it shows, the
// connecting lines and the headings. Painting and scrolling use it as it is.
// All lengths are logical pixels, x to the right, y downwards.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

#include "model/domain.h"

namespace arvelo::bracket {

inline constexpr double cardWidth = 250;
inline constexpr double cardHeight = 82;

// One player row of a card. Texts typed by people (names) are kept as typed;
// fixed texts are Czech and translated when shown.
struct CardRow {
    OptString participantId;
    std::string name;            // empty when the row is a bye
    bool bye = false;            // the row reads "VOLNO"
    std::string inputReference;  // where the player comes from, e.g. "B3"
    std::string placement;       // "VÍTĚZ" or a standings label such as "3.–4."
    OptInt score;
    bool winner = false;
};

struct CardGeometry {
    std::string matchId;
    QRectF rect;
    std::string label;           // Czech match label, e.g. "A • 2. kolo"
    std::string loserReference;  // where the loser goes, e.g. "B3"
    std::string stationName;     // as typed; empty without a station
    bool playing = false;
    std::array<CardRow, 2> rows;  // row A above row B
};

enum class TextRole {
    waiting,       // "Čeká na vytvoření zápasů", centred in its rectangle
    finalTitle,    // "FINÁLE" above the final of the mirrored drawing
    roundOne,      // "1. KOLO" over the winners' first round
    winnersTitle,  // "PAVOUK A – VÍTĚZOVÉ"
    losersTitle,   // "PAVOUK B – JEDNA PORÁŽKA"
};

struct TextGeometry {
    TextRole role;
    std::string text;  // Czech
    QRectF rect;
};

enum class BracketKind { single, mirrored, doubleElimination };

struct BracketGeometry {
    BracketKind kind = BracketKind::single;
    QSizeF canvas;
    std::vector<CardGeometry> cards;
    std::vector<QPainterPath> lines;
    std::vector<TextGeometry> texts;
    std::optional<QRectF> trophy;  // the mirrored drawing's trophy icon
    std::optional<double> focusX;  // where the view opens horizontally
};

// One elimination bracket of the given matches (all the tournament's matches
// when none are given), left to right or, when mirrored, right to left.
BracketGeometry singleBracket(const Tournament& tournament, bool mirrored = false);
BracketGeometry singleBracket(const Tournament& tournament, const std::vector<TournamentMatch>& matches,
                              bool mirrored = false);
// The upper half of the bracket on the left, the lower half mirrored on the
// right, the final between them.
BracketGeometry mirroredBracket(const Tournament& tournament);
// The winners' bracket to the right, the losers' bracket to its left, the
// grand final after the winners' last round.
BracketGeometry doubleBracket(const Tournament& tournament);

}  // namespace arvelo::bracket
