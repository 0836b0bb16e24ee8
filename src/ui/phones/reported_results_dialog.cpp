/*
 * Lists the results reported from phones and lets the organiser settle them one at a time, either
 * directly or through a result dialog filled with the reported scores. The list shows the
 * service's own model, and the buttons act on whichever row is current at the click, passing its
 * report id on. Accept and reject go straight to the service, while edit opens a second dialog
 * whose confirmed scores are handed back to the service. The buttons are worked out again when the
 * current row, the reports or the session's busy state change.
 */
#include "ui/phones/reported_results_dialog.h"

#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/app/text.h"
#include "ui/phones/phone_service.h"
#include "ui/phones/reported_results_model.h"
#include "ui/result/confirmed_change.h"
#include "ui/result/result_dialog.h"
#include "ui/session/tournament_session.h"
#include "ui/widgets/accessible.h"
#include "ui/widgets/field.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {

// A null field is skipped, so callers can pass an input without checking that it exists.
void fill(Field* field, std::int64_t value) {
    if (field) field->setText(QString::number(value));
}

}  // namespace

ReportedResultsDialog::ReportedResultsDialog(PhoneService& service, TournamentSession& session, QWidget* parent)
    : Dialog(parent, "Hlášené výsledky"), service_(service), session_(session) {
    setObjectName(QStringLiteral("reportedResultsDialog"));
    list_ = new QListView;
    list_->setObjectName(QStringLiteral("reportedResults"));
    list_->setModel(service.model());
    list_->setWordWrap(true);
    list_->setUniformItemSizes(false);
    list_->setMinimumSize(520, 220);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    arvelo::accessibleName(list_, "Hlášené výsledky");
    body()->addWidget(list_);
    empty_ = paragraph("Žádné hlášené výsledky nečekají na potvrzení.");
    empty_->setProperty("role", "secondary");
    body()->addWidget(empty_);

    accept_ = addAction("Přijmout", true);
    accept_->setObjectName(QStringLiteral("acceptReport"));
    edit_ = addAction("Upravit");
    edit_->setObjectName(QStringLiteral("editReport"));
    reject_ = addAction("Odmítnout");
    reject_->setObjectName(QStringLiteral("rejectReport"));
    QPushButton* close = addAction("Zavřít");
    close->setObjectName(QStringLiteral("closeReports"));

    connect(accept_, &QPushButton::clicked, this, [this] { service_.accept(currentReport()); });
    connect(edit_, &QPushButton::clicked, this, &ReportedResultsDialog::editCurrent);
    connect(reject_, &QPushButton::clicked, this, [this] { service_.reject(currentReport()); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, &ReportedResultsDialog::updateButtons);
    connect(&service_, &PhoneService::reportsChanged, this, [this] {
        // The oldest report is at hand after one was settled.
        if (!list_->currentIndex().isValid() && service_.model()->rowCount() > 0)
            list_->setCurrentIndex(service_.model()->index(0, 0));
        // Needed even when the current row has not moved: the same row may have become outdated,
        // and that raises no currentChanged.
        updateButtons();
    });
    connect(&session_, &TournamentSession::busyChanged, this, &ReportedResultsDialog::updateButtons);
    if (service_.model()->rowCount() > 0) list_->setCurrentIndex(service_.model()->index(0, 0));
    // With an empty model no row becomes current and no signal fires, so the buttons and the empty
    // text get their first state here.
    updateButtons();
}

// Without a current row the index is invalid and its row is -1, for which the model answers with
// an empty id.
std::string ReportedResultsDialog::currentReport() const {
    return service_.model()->reportId(list_->currentIndex().row());
}

// Row -1 disables all three settling buttons. An outdated row keeps only reject, and a busy
// session blocks accept and edit but not reject.
void ReportedResultsDialog::updateButtons() {
    const int row = list_->currentIndex().row();
    const bool chosen = row >= 0;
    const bool pending = chosen && !service_.model()->outdated(row);
    accept_->setEnabled(pending && !session_.busy());
    edit_->setEnabled(pending && !session_.busy());
    reject_->setEnabled(chosen);
    const bool none = service_.model()->rowCount() == 0;
    empty_->setVisible(none);
}

void ReportedResultsDialog::editCurrent() { editReportedResult(this, service_, session_, currentReport()); }

void editReportedResult(QWidget* parent, PhoneService& service, TournamentSession& session,
                        const std::string& reportId) {
    // Has to stay ahead of find(), whose result is dereferenced on the next line without a check
    // of its own.
    if (!service.stillCurrent(reportId)) return;
    const phones::ResultReport report = service.find(reportId)->report;
    const TournamentMatch* match = session.tournament().match(report.matchId);
    if (!match) return;
    auto* dialog = new ResultDialog(*match, session.tournament(), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A no-show is no reported result: it stays with the station card's own flow.
    dialog->forfeitButton()->hide();
    fill(dialog->scoreA(), report.scoreA);
    fill(dialog->scoreB(), report.scoreB);
    // Stops at the shorter side: three reported sets in a dialog with five set rows fill the first
    // three and leave the others as they are. setB() is indexed under the bound of setA(), so both
    // must be equally long.
    for (std::size_t i = 0; i < report.setScores.size() && i < dialog->setA().size(); ++i) {
        fill(dialog->setA()[i], report.setScores[i].a);
        fill(dialog->setB()[i], report.setScores[i].b);
    }
    // open() returns at once, so the handler below runs after this function has ended. The
    // QPointer turns null if the service is destroyed before then.
    QPointer<PhoneService> guard(&service);
    // Closes once the correction is stored; a failed save leaves it open with the corrected scores.
    dialog->holdAccept([guard, dialog, reportId] {
        // The result stays null when the service is gone, nothing was chosen, or the choice is not
        // an EnteredResult. The test below checks it first, so guard is used only when it is
        // alive.
        const auto* result = guard && dialog->choice() ? std::get_if<EnteredResult>(&*dialog->choice()) : nullptr;
        // A report outdated meanwhile says so in the list; it is never entered.
        if (!result ||
            !guard->acceptEdited(reportId, result->scoreA, result->scoreB, result->setScores, closeWhenStored(dialog)))
            dialog->reject();
    });
    dialog->open();
}

}  // namespace arvelo
