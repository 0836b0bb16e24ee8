#pragma once
// A push button that keeps what the style drew and shows it again while
// nothing it shows has changed: the style sheet's rounded buttons cost more to
// draw than the rest of a station card, and a card's buttons are drawn again
// whenever the card changes around them.

#include <QPixmap>
#include <QPushButton>
#include <QStyle>

namespace arvelo {

class DrawnButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the drawing depends on besides the button's look from the style sheet.
    struct Drawn {
        QStyle::State state;
        int features = 0;
        QString text;
        qint64 icon = 0;
        QSize size;
        qreal ratio = 0;
        bool operator==(const Drawn&) const = default;
    };
    Drawn drawn_;
    QPixmap picture_;
};

}  // namespace arvelo
