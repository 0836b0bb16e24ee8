/*
 * Turns font glyphs into icons that are drawn when needed instead of loaded as images. icon()
 * wraps a glyph and colour in an engine that QIcon owns, and label() puts such an icon in a
 * fixed-size widget. Both paths end in GlyphEngine::paint(), so size, colour and the disabled look
 * are decided there.
 */
#include "ui/widgets/icons.h"

#include <QIconEngine>
#include <QPainter>

#include "ui/app/theme.h"
#include "ui/widgets/accessible.h"

namespace arvelo::icons {

QString family() { return QStringLiteral("Material Icons"); }

namespace {

QFont glyphFont(int pixelSize) {
    QFont font(family());
    font.setPixelSize(pixelSize);
    return font;
}

class GlyphEngine : public QIconEngine {
public:
    GlyphEngine(Glyph glyph, QRgb color) : glyph_(glyph), color_(color) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        QColor color = QColor::fromRgba(color_);
        // This replaces the colour's own alpha rather than scaling it.
        if (mode == QIcon::Disabled) color.setAlphaF(0.38f);
        painter->save();
        painter->setRenderHint(QPainter::TextAntialiasing);
        // The shorter side sets the font size, so a 24 by 32 area gets a 24 pixel glyph, centred.
        painter->setFont(glyphFont(qMin(rect.width(), rect.height())));
        painter->setPen(color);
        painter->drawText(rect, Qt::AlignCenter, QString(QChar(glyph_)));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        // A size of 24 by 24 at scale 2 allocates 48 by 48 pixels. The device pixel ratio lets the
        // painter go on working in 24 by 24 units.
        QPixmap pixmap(size * scale);
        pixmap.setDevicePixelRatio(scale);
        // A new pixmap has undefined content, so it must be filled before the glyph is drawn.
        pixmap.fill(theme::color(theme::clear));
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new GlyphEngine(glyph_, color_); }

private:
    Glyph glyph_;
    QRgb color_;
};

// Draws its icon, so its colour needs no style sheet.
class GlyphLabel final : public QWidget {
public:
    GlyphLabel(QIcon icon, int pixelSize, QWidget* parent) : QWidget(parent), icon_(std::move(icon)) {
        // Leaves 2 pixels on each side, which paintEvent() takes off again: 24 becomes 28, and the
        // icon is drawn at 24.
        setFixedSize(pixelSize + 4, pixelSize + 4);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        icon_.paint(&painter, rect().adjusted(2, 2, -2, -2), Qt::AlignCenter,
                    isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }

private:
    QIcon icon_;
};

}  // namespace

QIcon icon(Glyph glyph, QRgb color) { return QIcon(new GlyphEngine(glyph, color)); }

QWidget* label(Glyph glyph, QRgb color, int pixelSize, QWidget* parent) {
    // What the glyph means is said by the control or text beside it.
    return decorative(new GlyphLabel(icon(glyph, color), pixelSize, parent));
}

}  // namespace arvelo::icons
