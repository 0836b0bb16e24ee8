#pragma once
// The stored tournaments as cards: a trophy (completed) or a pending sign in
// orange, the name, the line with sport, date and state, and the red delete
// button at the right with its tooltip. A click on the card (or the gap below
// it) or Enter opens the tournament; the bin or the Delete key asks whether
// to delete it.

#include <QIcon>

#include "ui/widgets/card_list.h"

namespace arvelo {

enum class HistoryAction { open, remove };

class HistoryCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit HistoryCardDelegate(QObject* parent = nullptr);

    std::optional<int> actionAt(const QRect& row, const QPoint& point) const override;

protected:
    void paintSign(QPainter* painter, const QStyleOptionViewItem& option, const QRect& sign,
                   const QModelIndex& index) const override;
    void paintFrame(QPainter* painter, const QRect& card, bool focused) const override;
    void paintGlyph(QPainter* painter, std::size_t button, const QRect& area) const override;

private:
    QIcon completedIcon_;
    QIcon pendingIcon_;
};

// The list of stored tournaments; its actions are HistoryActions.
CardListView* newHistoryView(QWidget* parent = nullptr);

}  // namespace arvelo
