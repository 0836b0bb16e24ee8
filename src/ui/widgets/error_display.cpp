/*
 * Resolves where a failure is reported: the overloads for failures reduce them to Czech text,
 * which the snackbar of the context's window shows as an error.
 */
#include "ui/widgets/error_display.h"

#include <QWidget>

#include "i18n/localization.h"
#include "ui/widgets/snackbar.h"

namespace arvelo {

void showError(QWidget* context, const std::string& czech) {
    Snackbar::of(context).showMessage(czech, Snackbar::Kind::error);
}

void showError(QWidget* context, const ErrorValue& failure) { showError(context, errorText(failure)); }

void showError(QWidget* context, const std::exception& failure) { showError(context, errorValueOf(failure)); }

void showFailureFor(QObject* context, const ErrorValue& failure) {
    // Climbs from a non-widget helper to its nearest widget ancestor; with none, nothing is shown.
    QObject* owner = context;
    while (owner && !owner->isWidgetType()) owner = owner->parent();
    if (owner) showError(static_cast<QWidget*>(owner), failure);
}

}  // namespace arvelo
