#pragma once
// Paints one stored tournament as a card: a trophy (completed) or a pending
// sign in orange, the name, the line with sport, date and state, and the red
// delete button at the right with its tooltip. Where each part sits is one
// function, shared by painting, clicks and tooltips.

#include <QIcon>
#include <QRect>
#include <QStyledItemDelegate>

namespace arvelo {

enum class HistoryAction { open, remove };

struct HistoryCardGeometry {
    QRect card;
    QRect icon;
    QRect name;
    QRect line;
    QRect remove;
};

HistoryCardGeometry historyCardGeometry(const QRect& row);
// What a click at the point does: the delete button, else opening the tournament.
HistoryAction historyActionAt(const QRect& row, const QPoint& point);

class HistoryCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit HistoryCardDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    QIcon completedIcon_;
    QIcon pendingIcon_;
    QIcon removeIcon_;
};

}  // namespace arvelo
