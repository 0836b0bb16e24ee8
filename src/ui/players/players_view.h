#pragma once
// The list of registry players as cards. Every action of a row can be
// reached by mouse and keyboard: a click on the card or Enter opens the
// player, the pencil or F2 edits it, the bin deletes it and the Delete key
// asks first.

#include <QListView>

#include "ui/players/player_card_delegate.h"

namespace arvelo {

class PlayersView : public QListView {
    Q_OBJECT
public:
    explicit PlayersView(QWidget* parent = nullptr);

signals:
    // `confirm` is set when the request came from a key, which is pressed by
    // mistake more easily than a button is clicked.
    void actionRequested(PlayerAction action, const QModelIndex& index, bool confirm);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace arvelo
