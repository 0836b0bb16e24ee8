#pragma once
// The stored tournaments as cards. A click on the card or Enter opens the
// tournament; the bin or the Delete key asks whether to delete it.

#include <QListView>

#include "ui/history/history_card_delegate.h"

namespace arvelo {

class HistoryView : public QListView {
    Q_OBJECT
public:
    explicit HistoryView(QWidget* parent = nullptr);

signals:
    void actionRequested(HistoryAction action, const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace arvelo
