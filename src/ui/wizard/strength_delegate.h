#pragma once
// Edits a strength class in place with a small drop-down of A to D; the
// choice is committed as soon as it is made.

#include <QStyledItemDelegate>

namespace arvelo {

class StrengthDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

}  // namespace arvelo
