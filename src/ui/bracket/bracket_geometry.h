#pragma once
// Where everything of a bracket drawing goes, as plain data computed from a
// tournament: the canvas size, each match card with the texts it shows, the
// connecting lines and the headings. Painting and scrolling use it as it is.
// All lengths are logical pixels, x to the right, y downwards.

#include <optional>
#include <string>
#include <vector>

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

#include "drawing/card_content.h"
#include "model/domain.h"

namespace arvelo::bracket {

inline constexpr double cardWidth = 250;
inline constexpr double cardHeight = 82;

// A match card: its texts (card_content.h) and where it stands.
struct CardGeometry : CardText {
    QRectF rect;
};

enum class TextRole {
    waiting,       // "Čeká na vytvoření zápasů", centred in its rectangle
    finalTitle,    // "FINÁLE" above the final of the mirrored drawing
    roundOne,      // "1. KOLO" over the winners' first round
    winnersTitle,  // "HORNÍ PAVOUK – VÍTĚZOVÉ"
    losersTitle,   // "DOLNÍ PAVOUK – JEDNA PORÁŽKA"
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
