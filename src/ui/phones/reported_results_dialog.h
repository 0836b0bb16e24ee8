#pragma once
// The results the players reported from their phones, one row each, with
// Accept (entered as reported), Edit (the result dialog filled with the
// reported scores) and Reject (the phone is told). Outdated reports stay
// in the list, marked, until they are taken away with Reject; they can be
// neither accepted nor edited.

#include <string>

#include "ui/widgets/dialog.h"

class QListView;
class QPushButton;

namespace arvelo {

class PhoneService;
class TournamentSession;
class TrLabel;

class ReportedResultsDialog : public Dialog {
    Q_OBJECT
public:
    ReportedResultsDialog(PhoneService& service, TournamentSession& session, QWidget* parent);

    QListView* list() const { return list_; }
    QPushButton* acceptButton() const { return accept_; }
    QPushButton* editButton() const { return edit_; }
    QPushButton* rejectButton() const { return reject_; }

private:
    std::string currentReport() const;
    void updateButtons();
    void editCurrent();

    PhoneService& service_;
    TournamentSession& session_;
    QListView* list_;
    TrLabel* empty_;
    QPushButton* accept_;
    QPushButton* edit_;
    QPushButton* reject_;
};

// The result dialog for the reported match, filled with the reported scores;
// what the organiser confirms there is entered instead (and the phone learns it was entered).
void editReportedResult(QWidget* parent, PhoneService& service, TournamentSession& session,
                        const std::string& reportId);

}  // namespace arvelo
