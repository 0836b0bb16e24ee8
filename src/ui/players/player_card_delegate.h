#pragma once
// The registry players as cards: a round badge with the first letter, the
// name, the nickname and club under it, and the two row actions at the right
// ("Náhled a úprava" and "Odstranit") with their tooltips. A click on the
// card or Enter opens the player, the pencil or F2 edits it, the bin deletes
// it and the Delete key asks first.

#include "ui/widgets/card_list.h"

namespace arvelo {

enum class PlayerAction { open, edit, remove };

class PlayerCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit PlayerCardDelegate(QObject* parent = nullptr);

protected:
    void paintSign(QPainter* painter, const QStyleOptionViewItem& option, const QRect& sign,
                   const QModelIndex& index) const override;
};

// The list of registry players; its actions are PlayerActions.
CardListView* newPlayersView(QWidget* parent = nullptr);

}  // namespace arvelo
