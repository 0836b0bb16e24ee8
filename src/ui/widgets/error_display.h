#pragma once
// The one way every screen shows a failed operation: in the current language,
// in red at the bottom of the window.

#include <exception>
#include <string>

#include "model/app_error.h"

class QObject;
class QWidget;

namespace arvelo {

// A Czech text of the screens themselves.
void showError(QWidget* context, const std::string& czech);
// A failure raised below the screens, translated now.
void showError(QWidget* context, const ErrorValue& failure);
void showError(QWidget* context, const std::exception& failure);

// A failure of work done for the object (a screen, or a helper object of one
// such as its tour), shown on the screen it belongs to. The main window gives
// it to its database worker.
void showFailureFor(QObject* context, const ErrorValue& failure);

}  // namespace arvelo
