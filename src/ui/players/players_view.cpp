/*
 * Turns keys and left clicks on a card into the one signal actionRequested and leaves acting on it
 * to the listener. Keys concern the current row, the mouse the row under the pointer, where
 * playerActionAt decides from the position inside the card which action is meant.
 */
#include "ui/players/players_view.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/widgets/card_list.h"

namespace arvelo {

PlayersView::PlayersView(QWidget* parent) : QListView(parent) {
    setObjectName(QStringLiteral("players"));
    setItemDelegate(new PlayerCardDelegate(this));
    setUpCardList(*this);
}

void PlayersView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space:
                emit actionRequested(PlayerAction::open, current, false);
                // Returning skips the base class, which would otherwise apply its own selection
                // and editing behaviour to these keys.
                return;
            case Qt::Key_F2:
                emit actionRequested(PlayerAction::edit, current, false);
                return;
            case Qt::Key_Delete:
                emit actionRequested(PlayerAction::remove, current, true);
                return;
            default:
                break;
        }
    }
    QListView::keyPressEvent(event);
}

void PlayersView::mouseReleaseEvent(QMouseEvent* event) {
    // The base class goes first, so that it has finished with the click before a listener reacts
    // and perhaps replaces the rows.
    QListView::mouseReleaseEvent(event);
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    if (event->button() != Qt::LeftButton || !index.isValid()) return;
    if (const std::optional<PlayerAction> action = playerActionAt(visualRect(index), point))
        emit actionRequested(*action, index, false);
}

void PlayersView::mouseMoveEvent(QMouseEvent* event) {
    QListView::mouseMoveEvent(event);
    // The round buttons light up under the mouse, which moves within one row.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) update(index);
}

}  // namespace arvelo
