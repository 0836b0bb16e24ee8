#pragma once
// A compact table for the wizard's lists whose rows have one action cell (an
// arrow or a close icon). The action runs on a click on that cell, or on
// Enter for the current row; a click on an editable cell opens its
// editor at once. A disabled action cell does nothing.

#include <QTableView>

namespace arvelo {

class ActionTableView : public QTableView {
    Q_OBJECT
public:
    ActionTableView(int actionColumn, QWidget* parent = nullptr);

    // A height for the model's rows, within the given numbers of rows.
    void fitRows(int minimumRows, int maximumRows);

signals:
    void actionRequested(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void request(const QModelIndex& index);
    int actionColumn_;
};

}  // namespace arvelo
