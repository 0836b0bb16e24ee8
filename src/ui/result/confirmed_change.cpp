/*
 * Keeps a dialog open while its change is being stored: storeOnConfirm holds each confirm and
 * hands the change to the session, and closeWhenStored makes the completion that either closes the
 * dialog or gives it back for another try. confirmChange and chooseChange build the dialog and
 * supply the change.
 */
#include "ui/result/confirmed_change.h"

#include <QPointer>

#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/error_display.h"

namespace arvelo {

TournamentSession::Completion closeWhenStored(Dialog* dialog) {
    QPointer<Dialog> open(dialog);
    // Read before disabling, which takes the focus away. Both pointers turn null if the widgets
    // are destroyed before the outcome arrives.
    QPointer<QWidget> focus(dialog->focusWidget());
    // Nothing in it changes while its values are stored, and nothing confirms twice.
    dialog->setEnabled(false);
    return [open, focus](const ChangeOutcome& outcome) {
        if (!open) return;
        if (outcome.stored()) {
            open->acceptNow();
            return;
        }
        open->setEnabled(true);
        if (focus) focus->setFocus(Qt::OtherFocusReason);
        // The screen shows failures at its bottom, which this dialog may cover: it shows them too.
        showError(open, outcome.failure);
    };
}

void storeOnConfirm(Dialog* dialog, TournamentSession& session, std::function<TournamentSession::Operation()> change) {
    QPointer<TournamentSession> guard(&session);
    dialog->holdAccept([dialog, guard, change = std::move(change)] {
        if (!guard) {
            dialog->reject();
            return;
        }
        // The order in which these two arguments are evaluated is unspecified, so `change` must be
        // able to read the dialog even when it is already disabled.
        guard->mutate(change(), closeWhenStored(dialog));
    });
}

void confirmChange(QWidget* screen, TournamentSession& session, std::string czechTitle, const QString& text,
                   std::string czechNo, std::string czechYes, TournamentSession::Operation operation) {
    ConfirmDialog* dialog =
        openConfirmation(screen, std::move(czechTitle), text, std::move(czechNo), std::move(czechYes));
    // Returns a copy, so a second confirm after a failure still has the operation.
    storeOnConfirm(dialog, session, [operation = std::move(operation)] { return operation; });
}

void chooseChange(QWidget* screen, TournamentSession& session, std::string czechTitle, QStringList lines,
                  std::function<TournamentSession::Operation(int index)> change) {
    auto* dialog = new ChoiceDialog(screen, std::move(czechTitle), std::move(lines));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The row is read at each confirm, so another line may be chosen after a failure.
    storeOnConfirm(dialog, session, [dialog, change = std::move(change)] { return change(dialog->chosenRow()); });
    dialog->open();
}

}  // namespace arvelo
