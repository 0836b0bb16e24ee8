#include "ui/tournament/list/one_line_label.h"

#include <QPainter>
#include <QStyle>

namespace arvelo {

OneLineLabel::OneLineLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // Ignored: the text's width is not the label's, so no text moves the card.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void OneLineLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect room = contentsRect();
    // A card repainted around an unchanged label shortens its text once, not on every paint.
    const Elided now{text(), room.width(), font()};
    if (!(now == elided_)) {
        elided_ = now;
        shown_ = fontMetrics().elidedText(now.text, Qt::ElideRight, now.width);
    }
    style()->drawItemText(&painter, room, QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextSingleLine,
                          palette(), isEnabled(), shown_, foregroundRole());
}

}  // namespace arvelo
