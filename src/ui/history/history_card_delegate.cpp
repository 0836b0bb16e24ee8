#include "ui/history/history_card_delegate.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <optional>

#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/history/history_model.h"
#include "ui/widgets/icons.h"

namespace arvelo {

namespace {

constexpr int cardHeight = 72;
constexpr int gap = 8;  // between two cards
constexpr int padding = 16;
constexpr int stateIconSize = 30;
constexpr int buttonSize = 40;
constexpr int buttonIconSize = 24;
constexpr qreal radius = 14;
constexpr const char* removeToolTip = "Odstranit turnaj z historie";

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

QRect centred(const QRect& area, int size) {
    return QRect(area.center() - QPoint(size / 2 - 1, size / 2 - 1), QSize(size, size));
}

}  // namespace

HistoryCardGeometry historyCardGeometry(const QRect& row) {
    HistoryCardGeometry g;
    g.card = QRect(row.left(), row.top(), row.width(), cardHeight);
    const int middle = g.card.center().y();
    g.icon = QRect(g.card.left() + padding, middle - stateIconSize / 2, stateIconSize, stateIconSize);
    g.remove = QRect(g.card.right() - 10 - buttonSize + 1, middle - buttonSize / 2, buttonSize, buttonSize);
    const int textLeft = g.icon.right() + 1 + padding;
    const int textWidth = std::max(0, g.remove.left() - padding - textLeft);
    g.name = QRect(textLeft, g.card.top() + 12, textWidth, middle - g.card.top() - 12);
    g.line = QRect(textLeft, middle + 3, textWidth, g.card.bottom() - 12 - middle - 3);
    return g;
}

HistoryAction historyActionAt(const QRect& row, const QPoint& point) {
    return historyCardGeometry(row).remove.contains(point) ? HistoryAction::remove : HistoryAction::open;
}

HistoryCardDelegate::HistoryCardDelegate(QObject* parent)
    : QStyledItemDelegate(parent),
      completedIcon_(icons::icon(icons::trophy, theme::accent)),
      pendingIcon_(icons::icon(icons::pending, theme::accent)),
      removeIcon_(icons::icon(icons::deleteOutline, theme::errorRed)) {}

void HistoryCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const HistoryCardGeometry g = historyCardGeometry(option.rect);
    const bool focused = option.state & QStyle::State_HasFocus;
    const std::optional<QPoint> mouse = mouseOver(option);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    const qreal border = focused ? 2 : 1;
    painter->setPen(QPen(theme::color(focused ? theme::accent : theme::cardBorder), border));
    painter->setBrush(theme::color(theme::card));
    painter->drawRoundedRect(QRectF(g.card).adjusted(border / 2, border / 2, -border / 2, -border / 2), radius, radius);

    const bool completed = index.data(HistoryModel::completedRole).toBool();
    (completed ? completedIcon_ : pendingIcon_).paint(painter, g.icon);

    const QFont nameFont = withPixelSize(option.font, 15, true);
    painter->setFont(nameFont);
    painter->setPen(theme::color(theme::text));
    const QString name = QFontMetrics(nameFont).elidedText(index.data().toString(), Qt::ElideRight, g.name.width());
    painter->drawText(g.name, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, name);
    painter->setFont(option.font);
    painter->setPen(theme::color(theme::darkGrey));
    const QString line =
        option.fontMetrics.elidedText(index.data(HistoryModel::lineRole).toString(), Qt::ElideRight, g.line.width());
    painter->drawText(g.line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line);

    if (mouse && g.remove.contains(*mouse)) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(theme::color(theme::hoverShade));
        painter->drawEllipse(g.remove);
    }
    removeIcon_.paint(painter, centred(g.remove, buttonIconSize));
    painter->restore();
}

QSize HistoryCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), cardHeight + gap);
}

bool HistoryCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip) return QStyledItemDelegate::helpEvent(event, view, option, index);
    if (historyActionAt(option.rect, event->pos()) == HistoryAction::open) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), trq(removeToolTip), view->viewport(),
                       historyCardGeometry(option.rect).remove);
    return true;
}

}  // namespace arvelo
