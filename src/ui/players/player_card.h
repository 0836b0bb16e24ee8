#pragma once

#include "storage/player.h"
#include "ui/widgets/card.h"

class QToolButton;

namespace arvelo {

// One registry player in the list: badge, name, nickname and club, and the
// edit and delete buttons. A click on the card itself opens the details.
class PlayerCard : public Card {
    Q_OBJECT
public:
    explicit PlayerCard(const Player& player, QWidget* parent = nullptr);

signals:
    void editRequested();
    void deleteRequested();
};

// The first user-perceived character of the name, in upper case.
QString badgeText(const QString& displayName);

}  // namespace arvelo
