#pragma once
// A label of one line whose height is the font's and whose width the layout
// gives: a new text repaints the label and asks for no other size, and a
// text wider than the label ends in an ellipsis instead of wrapping onto a
// second line. Texts are shown as typed (plain text); screen readers read
// the whole text.

#include <QLabel>

namespace arvelo {

class OneLineLabel : public QLabel {
    Q_OBJECT
public:
    explicit OneLineLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace arvelo
