#pragma once
// Paints the rows of a round list: a section heading with its expand arrow,
// and a match as a card with the status badge, the pairing, the round and
// status line and the score.

#include <QStyledItemDelegate>

namespace arvelo {

class MatchRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int sectionHeight = 46;
    static constexpr int matchHeight = 66;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintSection(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintMatch(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

}  // namespace arvelo
