#pragma once
// A one-line label on the players' board, drawn from a shared text picture
// (text_picture.h): a long text is drawn smaller or cut, never wider than
// the label. Its size depends on the font alone, so a new text repaints the
// label and nothing else of the board.

#include <QPixmap>
#include <QWidget>

#include "ui/board/spoken_text.h"
#include "ui/board/text_picture.h"

namespace arvelo::board {

class FitLabel : public QWidget, public SpokenText {
    Q_OBJECT
public:
    explicit FitLabel(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    QString spokenText() const override { return text_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    TextLook look_;
    QPixmap picture_;
    bool stale_ = true;
};

}  // namespace arvelo::board
