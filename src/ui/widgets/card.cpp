/*
 * A frame marked for the style sheet that, when clickable, acts as one control: a left click,
 * Enter, Space and the callback given to actsAsButton all emit activated().
 */
#include "ui/widgets/card.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

#include "ui/widgets/accessible.h"

namespace arvelo {

Card::Card(bool clickable, QWidget* parent) : QFrame(parent), clickable_(clickable) {
    setProperty("card", true);
    setAttribute(Qt::WA_StyledBackground);
    if (clickable) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        actsAsButton(this, [this] { emit activated(); });
    }
}

void Card::setHighlighted(bool highlighted) {
    setProperty("highlighted", highlighted);
    // Style sheet rules that test a dynamic property are matched when the widget is polished, so a
    // changed value shows only after this pair of calls.
    style()->unpolish(this);
    style()->polish(this);
}

void Card::mouseReleaseEvent(QMouseEvent* event) {
    if (clickable_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit activated();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void Card::keyPressEvent(QKeyEvent* event) {
    if (clickable_ &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        emit activated();
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace arvelo
