// The tournament screen's part of the players' phones: the tool that runs
// their server, the reported results with their count, the highlight of the
// station cards whose match has a report waiting and the QR code on the board.

#include <QPushButton>
#include <QToolButton>

#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/board/call_board.h"
#include "ui/phones/phone_link_dialog.h"
#include "ui/phones/phone_service.h"
#include "ui/phones/reported_results_dialog.h"
#include "ui/session/tournament_session.h"
#include "ui/tournament/list/station_card.h"
#include "ui/tournament/list/tournament_list_view.h"
#include "ui/tournament/tool_set.h"
#include "ui/tournament/tournament_page.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/error_display.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/title_bar.h"

namespace arvelo {
namespace {

QString reportsCaption(const PhoneService& phones) {
    return trq("Hlášené výsledky") + QStringLiteral(" (%1)").arg(phones.pendingCount());
}

}  // namespace

void TournamentPage::addPhoneTools() {
    phones_ = new PhoneService(*session_, database(), this);

    // An icon, so that the tournament's name keeps its room on a small screen.
    QToolButton* phonesButton = iconButton(icons::smartphone, theme::text, "");
    phonesButton->setObjectName(QStringLiteral("phones"));
    titleBar()->addAction(phonesButton);
    const auto name = [] { return trq("Telefony hráčů"); };
    phonesTool_ = &tools_->add(phonesButton, name, [] {});
    phonesTool_->onOff().whileBusy().toolTipText(name);
    connect(phonesTool_, &QAction::toggled, this, &TournamentPage::setPhonesOn);

    QPushButton* reports = textButton("Hlášené výsledky");
    reports->setObjectName(QStringLiteral("reportedResults"));
    titleBar()->addAction(reports);
    reportsButton_ = reports;
    tools_
        ->add(
            reports, [this] { return reportsCaption(*phones_); },
            [this] { (new ReportedResultsDialog(*phones_, *session_, this))->open(); })
        .whileBusy()
        .shownWhen([this] { return !phones_->reports().empty(); });
    // The count in the button's own text, after the button's translation of its fixed text.
    onLanguageChange(reports, [this] { showPhoneState(); });

    connect(phones_, &PhoneService::runningChanged, this, &TournamentPage::showPhoneState);
    // The phones stopped without the organiser: the tool goes off and says why.
    connect(phones_, &PhoneService::failed, this, [this](const ErrorValue& why) {
        phonesTool_->setChecked(false);
        showError(this, why);
    });
    connect(phones_, &PhoneService::linkChanged, this, &TournamentPage::showPhoneState);
    // Also after every change of the session: the service settles its reports then and says so.
    connect(phones_, &PhoneService::reportsChanged, this, &TournamentPage::showPhoneState);
}

void TournamentPage::setPhonesOn(bool on) {
    if (!on) {
        phones_->stop();
        return;
    }
    loadPhoneStart(database(), this, session_->tournament().id, [this](PhoneStart start) {
        // Switched off again while the settings were read.
        if (!phonesTool_->isChecked() || phones_->running()) return;
        ErrorValue failure;
        if (!phones_->start(start, &failure)) {
            phonesTool_->setChecked(false);
            showError(this, failure);
            return;
        }
        auto* dialog = new PhoneLinkDialog(*phones_, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
}

void TournamentPage::showPhoneState() {
    if (!phones_) return;
    reportsButton_->setText(reportsCaption(*phones_));
    // The tool's state is seen, not only read by screen readers as "checked".
    phonesTool_->button()->setIcon(icons::icon(icons::smartphone, phones_->running() ? theme::primary : theme::text));
    for (StationCard* card : list_->stationCards()) card->setReported(phones_->hasPendingReport(card->matchId()));
    if (board_) board_->setPhoneLink(phones_->url());
    tools_->update();
}

}  // namespace arvelo
