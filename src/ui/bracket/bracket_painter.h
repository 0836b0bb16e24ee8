#pragma once
// Paints a bracket drawing, texts in the current language.

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QStaticText>
#include <optional>
#include <vector>

#include "ui/bracket/bracket_geometry.h"

class QPainter;

namespace arvelo::bracket {

// A drawing made ready to paint: each part with the rectangle it covers, so
// that a repaint draws only the parts in view. A card's texts are translated,
// cut to their room and laid out the first time the card is painted, and kept
// for later paints: after a rebuild only the cards in view lay out their texts.
// Made anew when the geometry, the language or the font changes.
class BracketPicture {
public:
    BracketPicture(const BracketGeometry& geometry, const QFont& font);

    QSizeF size() const { return size_; }
    QColor background() const { return background_; }
    // Fills `exposed` (canvas coordinates) with the background and draws the
    // parts that meet it, the canvas's top-left corner at the painter's origin.
    void paint(QPainter& painter, const QRectF& exposed) const;

private:
    struct Text {
        QPointF topLeft;
        QStaticText text;
        int font;  // index into fonts_
        QColor color;
    };
    struct Card {
        CardGeometry geometry;
        mutable std::optional<std::vector<Text>> texts;
    };
    struct Line {
        QPainterPath path;
        QRectF bounds;
    };
    struct Heading {
        QRectF room;
        std::vector<Text> texts;
    };

    void addText(std::vector<Text>& to, const QRectF& room, const QString& text, int font, QRgb color,
                 Qt::Alignment align, double* usedWidth = nullptr) const;
    std::vector<Text> cardTexts(const CardGeometry& card) const;
    void paintCard(QPainter& painter, const Card& card) const;

    QSizeF size_;
    QColor background_;
    std::vector<QFont> fonts_;
    std::vector<Line> lines_;
    std::vector<Heading> headings_;
    std::optional<QRectF> trophy_;
    std::vector<Card> cards_;
};

// Draws the whole canvas with its top-left corner at the painter's origin.
void paintBracket(QPainter& painter, const BracketGeometry& geometry);

}  // namespace arvelo::bracket
