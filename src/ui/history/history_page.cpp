/*
 * Shows the stored tournaments and lets the user open or delete them. Database work is queued on
 * the worker, and its answers update the model and choose which page of the stack is seen. The
 * page loads when it is made and again each time it is returned to, and further rows come when the
 * model asks for them. Deleting goes through a question first, and the row leaves the list after
 * the database has deleted the tournament.
 */
#include "ui/history/history_page.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/db/database_worker.h"
#include "ui/history/history_card_delegate.h"
#include "ui/history/history_delete_dialog.h"
#include "ui/history/history_model.h"
#include "ui/history/stored_tournament_opener.h"
#include "ui/widgets/error_display.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/snackbar.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {

constexpr int columnWidth = 760;
const char* const title = "Historie turnajů";

TrLabel* centredText(std::string czech, const char* name) {
    TrLabel* label = paragraph(std::move(czech));
    label->setObjectName(QString::fromUtf8(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The message label is made by the caller, which keeps a pointer to it and fills in the reason
// when a load fails.
QWidget* failedState(TrLabel* message) {
    auto* failed = new QWidget;
    failed->setObjectName(QStringLiteral("loadFailed"));
    auto* column = new QVBoxLayout(failed);
    column->setContentsMargins(40, 40, 40, 40);
    column->addStretch(1);
    column->addWidget(icons::label(icons::warning, theme::errorRed, 40), 0, Qt::AlignHCenter);
    auto* failedHeading = heading("Seznam turnajů nelze načíst.", 18);
    failedHeading->setAlignment(Qt::AlignCenter);
    column->addWidget(failedHeading);
    column->addWidget(message);
    // With a stretch of 1 above and 2 below, a third of the spare height lies over the message, so
    // it sits somewhat above the middle.
    column->addStretch(2);
    return failed;
}

}  // namespace

// The pages go into the stack in the order of the State values, because show() uses a state as the
// page's index. A page added, removed or moved here needs the same change in State. The first page
// added is the one seen until the first load answers.
HistoryPage::HistoryPage(AppContext& context, QWidget* parent)
    : Page(context, parent),
      model_(new HistoryModel(this)),
      opener_(new StoredTournamentOpener(*this)),
      body_(new QStackedWidget),
      view_(newHistoryView()),
      failure_(centredText({}, "loadFailure")) {
    QVBoxLayout* layout = scaffold(title);
    body_->addWidget(new QWidget);  // loading: nothing to show yet
    body_->addWidget(centredText("Zatím není uložen žádný turnaj.", "empty"));

    // The list scrolls by itself inside a centred column of limited width.
    auto* area = new QWidget;
    auto* centring = new QHBoxLayout(area);
    centring->setContentsMargins(20, 24, 20, 0);
    view_->setMaximumWidth(columnWidth);
    view_->setModel(model_);
    onLanguageChange(view_, [this] { view_->setAccessibleName(trq(title)); });
    // The tournament is a reference into the model's rows and holds only until they change, so
    // whatever needs it later has to copy what it uses.
    connect(view_, &CardListView::actionRequested, this, [this](int action, const QModelIndex& index) {
        const TournamentSummary& tournament = model_->tournament(index.row());
        if (static_cast<HistoryAction>(action) == HistoryAction::open)
            opener_->open(tournament.id);
        else
            askToRemove(tournament);
    });
    connect(model_, &HistoryModel::moreWanted, this, &HistoryPage::loadMore);
    centring->addWidget(view_);
    body_->addWidget(area);
    body_->addWidget(failedState(failure_));
    layout->addWidget(body_, 1);
    load();
}

void HistoryPage::returned() {
    // The tournament may have changed or been finished meanwhile.
    load();
}

void HistoryPage::load() {
    // As many rows as were shown, so that the current one stays in place.
    const std::int64_t count = std::max(pageSize, model_->rowCount());
    database().run(
        this, [count](AppDatabase& db) { return db.tournaments(count); },
        [this, count](std::vector<TournamentSummary> tournaments) {
            // Read before the model is reset, since a reset makes the view forget its current row.
            const int row = view_->currentIndex().row();
            // Fewer rows than asked for means that the end was reached. If exactly as many come
            // back, the list counts as incomplete even when nothing follows; the next page is then
            // empty and settles it.
            const bool complete = static_cast<std::int64_t>(tournaments.size()) < count;
            model_->setTournaments(std::move(tournaments), complete);
            // The row is kept by its number, not by its tournament. If row 9 was current and 7
            // rows remain, min(9, 6) picks the last one.
            if (row >= 0 && model_->rowCount() > 0)
                view_->setCurrentIndex(model_->index(std::min(row, model_->rowCount() - 1)));
            show(model_->rowCount() == 0 ? State::empty : State::list);
            emit reloaded();
        },
        [this](const ErrorValue& failure) {
            // An unreadable list is not an empty one: say so, and offer no rows to act on.
            model_->setTournaments({}, true);
            failure_->setCzech(errorText(failure));
            show(State::failed);
            emit reloaded();
        });
}

// Both lambdas hold copies, because the reference points into the model's rows and these may be
// replaced before the job runs. The pointer given to the query is to the job's own copy. The id
// goes back to append(), which uses it to recognise an answer that no longer fits the list.
void HistoryPage::loadMore(const TournamentSummary& last) {
    database().run(
        this, [last](AppDatabase& db) { return db.tournaments(pageSize, &last); },
        [this, id = last.id](std::vector<TournamentSummary> tournaments) {
            const bool complete = static_cast<int>(tournaments.size()) < pageSize;
            model_->append(id, std::move(tournaments), complete);
        },
        [this, id = last.id](const ErrorValue& failure) {
            // The rows shown stay; no more are asked for.
            model_->append(id, {}, true);
            showError(this, failure);
        });
}

void HistoryPage::show(State state) { body_->setCurrentIndex(static_cast<int>(state)); }

// The dialog is opened without blocking, so a reload may replace the rows while it waits for an
// answer. That is why the id and the name are copied into the handler. The dialog deletes itself
// once it is closed.
void HistoryPage::askToRemove(const TournamentSummary& tournament) {
    auto* dialog = new HistoryDeleteDialog(tournament, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog belongs to this screen: once the screen is closed, no answer can delete anything.
    connect(dialog, &ConfirmDialog::yes, this,
            [this, id = tournament.id, name = tournament.name] { remove(id, name); });
    dialog->open();
}

// The database goes first and the model follows on success, so a failed deletion leaves the row
// where it was. The row is looked up by its id, as its number may have changed while the job ran.
// Both outcomes end with deleteFinished.
void HistoryPage::remove(const std::string& id, const std::string& name) {
    database().run(
        this, [id](AppDatabase& db) { db.deleteTournament(id); },
        [this, id, name] {
            model_->remove(id);
            // Removing the last row does not change the page of the stack by itself, so the empty
            // state is chosen here.
            if (model_->rowCount() == 0) show(State::empty);
            // The name is put in after the translation, so it is never translated itself.
            const QString done = trq("Turnaj „{name}“ byl odstraněn.").replace(QStringLiteral("{name}"), qs(name));
            Snackbar::of(this).showMessage(ss(done), Snackbar::Kind::success);
            emit deleteFinished();
        },
        [this](const ErrorValue& failure) {
            showError(this, failure);
            emit deleteFinished();
        });
}

}  // namespace arvelo
