#include "ui/players/player_card_delegate.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/players/players_model.h"
#include "ui/widgets/icons.h"

namespace arvelo {

namespace {

constexpr int cardHeight = 64;
constexpr int gap = 8;  // between two cards
constexpr int padding = 14;
constexpr int badgeSize = 42;
constexpr int buttonSize = 36;
constexpr int iconSize = 24;
constexpr qreal radius = 14;

const char* toolTip(PlayerAction action) { return action == PlayerAction::edit ? "Náhled a úprava" : "Odstranit"; }

QFont withPixelSize(QFont font, int pixelSize, bool bold) {
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The mouse position over the view's rows, when the mouse is over this row.
std::optional<QPoint> mouseOver(const QStyleOptionViewItem& option) {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (!view || !(option.state & QStyle::State_MouseOver)) return std::nullopt;
    return view->viewport()->mapFromGlobal(QCursor::pos());
}

}  // namespace

PlayerCardGeometry playerCardGeometry(const QRect& row) {
    PlayerCardGeometry g;
    g.card = QRect(row.left(), row.top(), row.width(), cardHeight);
    const int middle = g.card.center().y();
    g.badge = QRect(g.card.left() + padding, middle - badgeSize / 2, badgeSize, badgeSize);
    g.remove = QRect(g.card.right() - 8 - buttonSize + 1, middle - buttonSize / 2, buttonSize, buttonSize);
    g.edit = g.remove.translated(-(buttonSize + 6), 0);
    const int textLeft = g.badge.right() + 1 + padding;
    const int textWidth = std::max(0, g.edit.left() - padding - textLeft);
    g.name = QRect(textLeft, g.card.top() + 10, textWidth, middle - g.card.top() - 10);
    g.details = QRect(textLeft, middle + 2, textWidth, g.card.bottom() - 10 - middle - 2);
    return g;
}

std::optional<PlayerAction> playerActionAt(const QRect& row, const QPoint& point) {
    const PlayerCardGeometry g = playerCardGeometry(row);
    if (g.edit.contains(point)) return PlayerAction::edit;
    if (g.remove.contains(point)) return PlayerAction::remove;
    if (g.card.contains(point)) return PlayerAction::open;
    return std::nullopt;
}

PlayerCardDelegate::PlayerCardDelegate(QObject* parent)
    : QStyledItemDelegate(parent),
      edit_{icons::icon(icons::edit, theme::primary), {}},
      remove_{icons::icon(icons::deleteOutline, theme::errorRed), {}} {}

const QPixmap& PlayerCardDelegate::Glyph::at(qreal pixelRatio) const {
    if (pixmap.isNull() || pixmap.devicePixelRatio() != pixelRatio)
        pixmap = icon.pixmap(QSize(iconSize, iconSize), pixelRatio);
    return pixmap;
}

void PlayerCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const PlayerCardGeometry g = playerCardGeometry(option.rect);
    const bool focused = option.state & QStyle::State_HasFocus;
    const std::optional<QPoint> mouse = mouseOver(option);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // The border is the card's outline filled below the card itself: two
    // fills cost far less than one stroke of a rounded outline.
    const qreal border = focused ? 2 : 1;
    painter->setPen(Qt::NoPen);
    painter->setBrush(theme::color(focused ? theme::accent : theme::cardBorder));
    painter->drawRoundedRect(QRectF(g.card), radius, radius);
    painter->setBrush(theme::color(theme::card));
    painter->drawRoundedRect(QRectF(g.card).adjusted(border, border, -border, -border), radius - border,
                             radius - border);

    painter->setBrush(theme::color(theme::highlightedCard));
    painter->drawEllipse(g.badge);
    painter->setPen(theme::color(theme::primary));
    painter->setFont(withPixelSize(option.font, 17, true));
    painter->drawText(g.badge, Qt::AlignCenter, index.data(PlayersModel::badgeRole).toString());

    const QFont nameFont = withPixelSize(option.font, 15, true);
    painter->setFont(nameFont);
    painter->setPen(theme::color(theme::text));
    const QString name = QFontMetrics(nameFont).elidedText(index.data().toString(), Qt::ElideRight, g.name.width());
    painter->drawText(g.name, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, name);
    painter->setFont(option.font);
    painter->setPen(theme::color(theme::darkGrey));
    const QString details = option.fontMetrics.elidedText(index.data(PlayersModel::detailsRole).toString(),
                                                          Qt::ElideRight, g.details.width());
    painter->drawText(g.details, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, details);

    for (const auto& [button, glyph] : {std::pair{g.edit, &edit_}, std::pair{g.remove, &remove_}}) {
        if (mouse && button.contains(*mouse)) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(theme::color(theme::hoverShade));
            painter->drawEllipse(button);
        }
        painter->drawPixmap(button.center() - QPoint(iconSize / 2 - 1, iconSize / 2 - 1),
                            glyph->at(painter->device()->devicePixelRatio()));
    }
    painter->restore();
}

QSize PlayerCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), cardHeight + gap);
}

bool PlayerCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip) return QStyledItemDelegate::helpEvent(event, view, option, index);
    const std::optional<PlayerAction> action = playerActionAt(option.rect, event->pos());
    if (!action || action == PlayerAction::open) {
        QToolTip::hideText();
        return true;
    }
    const PlayerCardGeometry g = playerCardGeometry(option.rect);
    QToolTip::showText(event->globalPos(), trq(toolTip(*action)), view->viewport(),
                       action == PlayerAction::edit ? g.edit : g.remove);
    return true;
}

}  // namespace arvelo
