#include "ui/bracket/winner_route.h"

#include <cmath>

#include "ui/bracket/bracket_geometry.h"

namespace arvelo::bracket {

QPainterPath winnerRoute(QPointF from, QPointF to, int slot, bool straightWhenLevel) {
    constexpr double rowOffset = 15;
    constexpr double levelTolerance = 35;
    const double side = from.x() < to.x() ? 1 : -1;
    const double startX = from.x() + cardWidth / 2 * side;
    const double endX = to.x() - cardWidth / 2 * side;
    const double midX = (startX + endX) / 2;
    const double targetY = to.y() + (slot == 0 ? -rowOffset : rowOffset);
    QPainterPath path(QPointF(startX, from.y()));
    if (straightWhenLevel && std::abs(targetY - from.y()) <= levelTolerance) {
        path.lineTo(endX, from.y());
        return path;
    }
    path.lineTo(midX, from.y());
    path.lineTo(midX, targetY);
    path.lineTo(endX, targetY);
    return path;
}

}  // namespace arvelo::bracket
