#pragma once

#include <QSize>

class QWidget;

namespace arvelo {

// The room for a window on the screen it is on: the available area (without
// task bars) less the window's decorations, or their usual size while they
// are not known yet.
QSize screenRoom(const QWidget* window);

}  // namespace arvelo
