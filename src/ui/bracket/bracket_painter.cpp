#include "ui/bracket/bracket_painter.h"

#include <QFontMetricsF>
#include <QPainter>

#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/widgets/icons.h"

namespace arvelo::bracket {
namespace {

constexpr double headerHeight = 20;
constexpr double padding = 5;
constexpr double scoreWidth = 34;

QFont fontOf(const QPainter& painter, double pointSize, int weight) {
    QFont font = painter.font();
    font.setPointSizeF(pointSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

// Draws one line of text, cut with an ellipsis to the width; returns the width used.
double drawLine(QPainter& painter, const QRectF& room, const QString& text, const QFont& font, QRgb color,
                Qt::Alignment align = Qt::AlignLeft) {
    painter.setFont(font);
    painter.setPen(theme::color(color));
    const QFontMetricsF metrics(font);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, room.width());
    painter.drawText(room, static_cast<int>(align | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
    return std::min(metrics.horizontalAdvance(shown), room.width());
}

QString headerText(const CardGeometry& card) {
    QString text = trq(card.label);
    if (!card.loserReference.empty()) text += QStringLiteral("  ↓ ") + qs(card.loserReference);
    if (!card.stationName.empty()) text += QStringLiteral("  •  ") + qs(card.stationName);
    return text;
}

void paintRow(QPainter& painter, const QRectF& room, const CardRow& row) {
    painter.fillRect(room, theme::color(row.winner ? theme::winnerRow : theme::card));
    painter.setPen(QPen(theme::color(theme::rowDivider), 0.8));
    painter.drawLine(room.topLeft(), room.topRight());
    const QRectF scoreBox(room.right() - scoreWidth, room.top(), scoreWidth, room.height());
    painter.drawLine(scoreBox.topLeft(), scoreBox.bottomLeft());
    if (row.score) {
        drawLine(painter, scoreBox, QString::number(*row.score), fontOf(painter, 12, QFont::ExtraBold), theme::text,
                 Qt::AlignHCenter);
    }

    // Name, then the reference and the placement as far as they fit.
    QRectF rest(room.left() + padding, room.top(), scoreBox.left() - room.left() - 2 * padding, room.height());
    QString extras;
    if (!row.inputReference.empty()) extras += qs(row.inputReference);
    const QFont small = fontOf(painter, 8, QFont::Bold);
    const QFontMetricsF smallMetrics(small);
    const double referenceWidth = row.inputReference.empty() ? 0 : smallMetrics.horizontalAdvance(extras) + 4;
    const QString placement = row.placement.empty() ? QString() : trq(row.placement);
    const double placementWidth = placement.isEmpty() ? 0 : smallMetrics.horizontalAdvance(placement) + 4;
    QRectF nameRoom = rest;
    nameRoom.setWidth(std::max(40.0, rest.width() - referenceWidth - placementWidth));
    const QString name = row.bye ? trq("VOLNO") : qs(row.name);
    double x = nameRoom.left() +
               drawLine(painter, nameRoom, name, fontOf(painter, 12, QFont::Bold), row.bye ? theme::grey : theme::text);
    if (referenceWidth > 0) {
        x += 4 + drawLine(painter, QRectF(x + 4, rest.top(), rest.right() - x - 4, rest.height()), extras, small,
                          theme::grey);
    }
    if (placementWidth > 0) {
        drawLine(painter, QRectF(x + 4, rest.top(), rest.right() - x - 4, rest.height()), placement, small,
                 theme::text);
    }
}

void paintCard(QPainter& painter, const CardGeometry& card) {
    const QRectF box = card.rect;
    painter.setPen(Qt::NoPen);
    painter.fillRect(box, theme::color(card.playing ? theme::playingCard : theme::card));
    const QRectF header(box.left(), box.top(), box.width(), headerHeight);
    drawLine(painter, header.adjusted(padding, 0, -padding, 0), headerText(card), fontOf(painter, 9, QFont::Bold),
             card.playing ? theme::playingHeader : theme::text);
    const double rowHeight = (box.height() - headerHeight) / 2;
    for (int slot = 0; slot < 2; ++slot) {
        paintRow(painter, QRectF(box.left(), header.bottom() + slot * rowHeight, box.width(), rowHeight),
                 card.rows[static_cast<std::size_t>(slot)]);
    }
    const double border = card.playing ? 2 : 1;
    painter.setPen(QPen(theme::color(card.playing ? theme::playingBorder : theme::matchBorder), border));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(border / 2, border / 2, -border / 2, -border / 2));
}

QRgb headingColor(TextRole role) {
    switch (role) {
        case TextRole::winnersTitle:
            return theme::winnersHeading;
        case TextRole::losersTitle:
            return theme::losersHeading;
        case TextRole::waiting:
            return theme::grey;
        case TextRole::finalTitle:
        case TextRole::roundOne:
            break;
    }
    return theme::text;
}

}  // namespace

void paintBracket(QPainter& painter, const BracketGeometry& geometry) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF({0, 0}, geometry.canvas),
                     theme::color(geometry.kind == BracketKind::doubleElimination ? theme::doubleBracketBackground
                                                                                  : theme::bracketBackground));
    painter.setPen(QPen(theme::color(theme::bracketLine), 1.5));
    painter.setBrush(Qt::NoBrush);
    for (const auto& line : geometry.lines) painter.drawPath(line);

    for (const auto& text : geometry.texts) {
        const bool bold = text.role != TextRole::waiting;
        drawLine(painter, text.rect, trq(text.text),
                 fontOf(painter, bold ? 11 : 10, bold ? QFont::Bold : QFont::Normal), headingColor(text.role),
                 Qt::AlignHCenter);
    }
    if (geometry.trophy) {
        icons::icon(icons::trophy, theme::accent).paint(&painter, geometry.trophy->toRect());
    }
    for (const auto& card : geometry.cards) paintCard(painter, card);
    painter.restore();
}

}  // namespace arvelo::bracket
