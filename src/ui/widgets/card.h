#pragma once
// A rounded card; optionally the whole card is one control that reacts to a
// click and to Enter or Space when focused.

#include <QFrame>

namespace arvelo {

class Card : public QFrame {
    Q_OBJECT
public:
    explicit Card(bool clickable = false, QWidget* parent = nullptr);
    void setHighlighted(bool highlighted);

signals:
    void activated();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool clickable_;
};

}  // namespace arvelo
