#include "ui/widgets/screen_room.h"

#include <QScreen>
#include <QWidget>

namespace arvelo {

namespace {
// A title bar and thin borders.
constexpr QSize usualDecoration(16, 48);
}  // namespace

QSize screenRoom(const QWidget* window) {
    const QSize decoration = (window->frameGeometry().size() - window->size()).expandedTo(usualDecoration);
    return window->screen()->availableGeometry().size() - decoration;
}

}  // namespace arvelo
