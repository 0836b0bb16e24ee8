#pragma once
// One line of text on the players' board, drawn once into a picture that
// later repaints copy: a text wider than its room is drawn smaller, down to
// two thirds of the font, and cut with an ellipsis beyond that, so that a
// long name never pushes the board apart. Texts are drawn as typed (plain
// text). The pictures are shared by the whole board: when a list moves down
// by a line, or a match moves from "next" to "results", its picture is ready.

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QRgb>
#include <QString>

class QPainter;

namespace arvelo::board {

// What a picture depends on besides its text.
struct TextLook {
    QFont font;
    QString fontKey;  // font.key(), made once per font
    QRgb ink = 0;
    QRgb paper = 0;
    int width = 0;    // the most the text may take
    int height = 0;   // the line's; the text is centred in it
    int ratio = 100;  // device pixel ratio, in hundredths

    void setFont(const QFont& f) {
        font = f;
        fontKey = f.key();
    }
};

// As wide as the text, as high as the line; null for an empty text or room.
QPixmap textPicture(const QString& text, const TextLook& look);

// Paints every pixel of `line`: the picture placed by the horizontal part of
// `alignment` and the paper around it.
void paintLine(QPainter& painter, const QRect& line, const QPixmap& picture, Qt::Alignment alignment, QRgb paper);

}  // namespace arvelo::board
