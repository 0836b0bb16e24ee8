#pragma once
// The one way every screen shows a failed operation: the failure's own text,
// in the current language, in red at the bottom of the window.

#include <exception>
#include <string>

class QWidget;

namespace arvelo {

void _error(QWidget* context, const std::string& failure);
void _error(QWidget* context, const std::exception& failure);

}  // namespace arvelo
