#include "ui/error_display.h"

#include <QWidget>

#include "i18n/localization.h"
#include "ui/widgets/snackbar.h"

namespace arvelo {

void _error(QWidget* context, const std::string& czech) {
    Snackbar::of(context).showMessage(czech, Snackbar::Kind::error);
}

void _error(QWidget* context, const ErrorValue& failure) { _error(context, errorText(failure)); }

void _error(QWidget* context, const std::exception& failure) { _error(context, errorValueOf(failure)); }

void showFailureFor(QObject* context, const ErrorValue& failure) {
    QObject* owner = context;
    while (owner && !owner->isWidgetType()) owner = owner->parent();
    if (owner) _error(static_cast<QWidget*>(owner), failure);
}

}  // namespace arvelo
