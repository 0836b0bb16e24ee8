#include "ui/widgets/error_display.h"

#include "ui/widgets/snackbar.h"

namespace arvelo {

void _error(QWidget* context, const std::string& failure) {
    Snackbar::of(context).showMessage(failure, Snackbar::Kind::error);
}

void _error(QWidget* context, const std::exception& failure) { _error(context, std::string(failure.what())); }

}  // namespace arvelo
