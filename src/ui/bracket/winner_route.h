#pragma once
// The line along which a winner moves from one card to the next.

#include <QPainterPath>
#include <QPointF>

namespace arvelo::bracket {

// From the edge of the source card that faces the target to the facing edge of
// the target, entering at the height of the target's row for the slot (0 the
// upper row, any other the lower). Three segments with a vertical middle; when
// straightWhenLevel and the rows differ by 35 or less, one horizontal line at
// the source's height instead.
QPainterPath winnerRoute(QPointF from, QPointF to, int slot, bool straightWhenLevel);

}  // namespace arvelo::bracket
