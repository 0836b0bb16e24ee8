#pragma once
// Paints a name in bold with a smaller grey line under it (the row's
// secondLineRole), for the rows of the wizard's lists.

#include <QStyledItemDelegate>

namespace arvelo {

class TwoLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace arvelo
