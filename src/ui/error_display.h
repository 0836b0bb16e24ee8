#pragma once
// The one way every screen shows a failed operation: the failure's own text,
// in the current language, in red at the bottom of the window.

#include <exception>
#include <string>

class QWidget;

namespace arvelo {

void showError(QWidget* context, const std::string& failure);
void showError(QWidget* context, const std::exception& failure);

}  // namespace arvelo
