#pragma once
// A one-line label on the players' board: a text wider than the label is
// drawn smaller, in steps of a tenth of the font down to two thirds, and cut
// with an ellipsis beyond that, so that a long name never pushes the board
// apart. Texts are shown as typed (plain text). Its height depends on the
// font alone, so a new text repaints the label and moves nothing else.
// Screen readers read it as static text named by what it shows.

#include <QWidget>

class QPainter;

namespace arvelo::board {

class FitLabel : public QWidget {
    Q_OBJECT
public:
    explicit FitLabel(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};

// Draws `text` fitted into `room` as a FitLabel does, placed by the
// horizontal part of `alignment` and centred from top to bottom.
void drawFitted(QPainter& painter, const QRect& room, const QString& text, const QFont& font, Qt::Alignment alignment);

}  // namespace arvelo::board
