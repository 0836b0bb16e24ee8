/*
 * Draws the stored tournaments as cards and says which action a click or key stands for. The
 * shared card delegate is given the sizes, the delete button and the default action, and the
 * overrides here supply the sign, the frame and the button's glyph. Actions travel as plain ints
 * cast from HistoryAction, and whoever receives them from the view casts them back.
 */
#include "ui/history/history_card_delegate.h"

#include <QPainter>

#include "ui/app/theme.h"
#include "ui/history/history_model.h"
#include "ui/widgets/icons.h"

namespace arvelo {

namespace {

constexpr CardShape shape{
    .height = 72, .padding = 16, .signSize = 30, .buttonSize = 40, .buttonInset = 10, .textInset = 12, .lineGap = 3};

}  // namespace

// The icons are made once here and reused for every row painted. The delete button carries the
// remove action, while open is handed over as the action of the card itself.
HistoryCardDelegate::HistoryCardDelegate(QObject* parent)
    : CardDelegate(shape,
                   {{icons::icon(icons::deleteOutline, theme::errorRed), "Odstranit turnaj z historie",
                     static_cast<int>(HistoryAction::remove)}},
                   static_cast<int>(HistoryAction::open), parent),
      completedIcon_(icons::icon(icons::trophy, theme::accent)),
      pendingIcon_(icons::icon(icons::pending, theme::accent)) {}

std::optional<int> HistoryCardDelegate::actionAt(const QRect& row, const QPoint& point) const {
    // The gap below the card opens the tournament too.
    return CardDelegate::actionAt(row, point).value_or(openAction());
}

void HistoryCardDelegate::paintSign(QPainter* painter, const QStyleOptionViewItem&, const QRect& sign,
                                    const QModelIndex& index) const {
    const bool completed = index.data(HistoryModel::completedRole).toBool();
    (completed ? completedIcon_ : pendingIcon_).paint(painter, sign);
}

// This list's cards have always been drawn with a stroked outline and the
// glyph drawn as text; the player cards copy a drawn glyph (a longer list).
void HistoryCardDelegate::paintFrame(QPainter* painter, const QRect& card, bool focused) const {
    // A stroke is centred on its path, so the rectangle is drawn in by half the border to keep the
    // line inside the card: by 1 for the focused width of 2, by 0.5 for the plain width of 1.
    const qreal border = focused ? 2 : 1;
    painter->setPen(QPen(theme::color(focused ? theme::accent : theme::cardBorder), border));
    painter->setBrush(theme::color(theme::card));
    painter->drawRoundedRect(QRectF(card).adjusted(border / 2, border / 2, -border / 2, -border / 2), radius, radius);
}

void HistoryCardDelegate::paintGlyph(QPainter* painter, std::size_t button, const QRect& area) const {
    // QRect::center() rounds down for an even size, hence the 1 taken off the half. In a 40 pixel
    // area starting at 0 the centre is 19; a 24 pixel icon then starts at 19 - 11 = 8 and leaves 8
    // pixels on both sides.
    buttonIcon(button).paint(
        painter, QRect(area.center() - QPoint(iconSize / 2 - 1, iconSize / 2 - 1), QSize(iconSize, iconSize)));
}

CardListView* newHistoryView(QWidget* parent) {
    const int open = static_cast<int>(HistoryAction::open);
    auto* view = new CardListView(new HistoryCardDelegate,
                                  {{Qt::Key_Return, open},
                                   {Qt::Key_Enter, open},
                                   {Qt::Key_Space, open},
                                   {Qt::Key_Delete, static_cast<int>(HistoryAction::remove)}},
                                  parent);
    view->setObjectName(QStringLiteral("tournaments"));
    return view;
}

}  // namespace arvelo
