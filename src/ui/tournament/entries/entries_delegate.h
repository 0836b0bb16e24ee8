#pragma once
// Paints the cells of the starting list (the name in bold over its strength
// class and a red disqualification, statistics in outlined boxes that read
// as fields, with the board's value where the legs scored at the board give
// one) and edits the statistics: every key typed reaches the model at once,
// where the delayed save takes it.

#include <QStyledItemDelegate>

namespace arvelo {

class EntriesDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    void paintName(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintStatistic(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // The board's note beside a mark's box.
    void paintMarkNote(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

}  // namespace arvelo
