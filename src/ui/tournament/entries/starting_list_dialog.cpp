#include "ui/tournament/entries/starting_list_dialog.h"

#include <QEvent>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "ui/app/language_bridge.h"
#include "ui/session/tournament_session.h"
#include "ui/tournament/entries/entries_model.h"
#include "ui/tournament/entries/entries_view.h"
#include "ui/widgets/accessible.h"
#include "ui/widgets/error_display.h"

namespace arvelo {

StartingListDialog* openStartingList(QWidget* screen, TournamentSession& session) {
    auto* dialog = new StartingListDialog(screen, session);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

StartingListDialog::StartingListDialog(QWidget* screen, TournamentSession& session)
    : Dialog(screen, "Startovní listina"), session_(&session) {
    setObjectName(QStringLiteral("startingList"));
    model_ = new EntriesModel(session, this);
    view_ = new EntriesView;
    view_->setModel(model_);
    view_->fitColumns();
    arvelo::accessibleName(view_, "Startovní listina");
    body()->addWidget(view_);

    undo_ = addAction("Vrátit poslední změnu");
    undo_->setObjectName(QStringLiteral("undo"));
    connect(undo_, &QPushButton::clicked, this, &StartingListDialog::undo);
    // The tournament screen's undo key works here too (a cell being typed in undoes its own typing).
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this, [this] {
        if (undo_->isEnabled()) undo();
    });
    QPushButton* finished = addAction("Hotovo", true);
    finished->setObjectName(QStringLiteral("done"));
    connect(finished, &QPushButton::clicked, this, &QDialog::accept);

    onLanguageChange(this, [this] {
        model_->retranslate();
        view_->fitColumns();
    });
    connect(&session, &TournamentSession::changed, model_, &EntriesModel::refresh);
    connect(&session, &TournamentSession::busyChanged, this, &StartingListDialog::onBusy);
    // The screen shows failures at its bottom, which this dialog may cover: it shows them too.
    connect(&session, &TournamentSession::failed, this, [this](const ErrorValue& failure) {
        if (isVisible()) showError(this, failure);
    });
    connect(model_, &EntriesModel::refused, this,
            [this](const QString& message) { showError(this, message.toStdString()); });
    // A screen that goes away hides first, while its session still exists.
    screen->installEventFilter(this);
    onBusy(session.busy());
}

StartingListDialog::~StartingListDialog() { storeTyped(); }

void StartingListDialog::storeTyped() {
    if (session_) session_->storeTyped();
}

void StartingListDialog::done(int result) {
    view_->finishEditing();
    storeTyped();
    Dialog::done(result);
}

void StartingListDialog::hideEvent(QHideEvent* event) {
    storeTyped();
    Dialog::hideEvent(event);
}

bool StartingListDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Hide) storeTyped();
    return Dialog::eventFilter(watched, event);
}

void StartingListDialog::undo() {
    if (!session_) return;
    // What the cell being typed in holds is typed too, and the session stores it before it undoes.
    view_->finishEditing();
    session_->undo();
}

void StartingListDialog::onBusy(bool busy) {
    undo_->setEnabled(!busy);
    model_->busyChanged();
}

}  // namespace arvelo
