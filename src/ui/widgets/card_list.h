#pragma once
// A list view whose rows are cards painted by a delegate: nothing is selected
// or edited in place, the cards lie on the screen's own background, and the
// pointer shows that a card can be clicked.

class QListView;

namespace arvelo {

void setUpCardList(QListView& view);

}  // namespace arvelo
