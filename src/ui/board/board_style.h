#pragma once
// Type and colours of the players' board. Everything is sized for a
// 1920 × 1080 screen and multiplied by the board's scale on smaller ones.

#include <QFont>
#include <QRgb>

class QWidget;

namespace arvelo::board {

// A length of the 1920 × 1080 design on the board's screen, in whole pixels.
int px(double designPixels, double scale);
// The application's typeface at `designPixels` × `scale` pixels.
QFont typeface(double designPixels, double scale, bool bold = true);
// Text and background colours. Labels fill their own background, so that a
// changed text repaints the label alone and not the board behind it too.
void setColors(QWidget* widget, QRgb text, QRgb background);
// Section headings: upper case in the accent colour.
void styleHeading(QWidget* label, double designPixels, double scale);

}  // namespace arvelo::board
