#pragma once
// The players' phones of one running tournament: the web server on the venue's
// network, the view of the tournament it serves, and the results the players
// report, which wait here for the organiser.
//
// The server runs on threads of its own and never touches a widget or the
// database: after every change of the session (and an undo) this object builds
// one immutable snapshot and hands it over, and each new report comes back to
// this object on the UI thread as a value. A report is entered only through
// the session, after the organiser accepted it (or when both sides reported
// the same result and automatic acceptance is on), and only while it still
// fits the match: a report for a match scored, called elsewhere or undone in
// the meantime is shown as outdated and never entered.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/app_error.h"
#include "ui/phones/local_addresses.h"
#include "ui/phones/phone_start.h"
#include "ui/phones/reported_result.h"

namespace arvelo {

namespace phones {
class PhoneServer;
}

class DatabaseWorker;
class ReportedResultsModel;
class TournamentSession;
struct ChangeOutcome;

class PhoneService : public QObject {
    Q_OBJECT
public:
    // The tournament's link is kept in `database`.
    PhoneService(TournamentSession& session, DatabaseWorker& database, QObject* parent = nullptr);
    // Stops the server.
    ~PhoneService() override;

    // Starts the server on the tournament's kept link (its port while still
    // free, unless the settings fix one) or, without one, on a new link, which
    // is kept from then on; false with the reason when the port cannot be used.
    bool start(const PhoneStart& start, ErrorValue* error = nullptr);
    void stop();
    bool running() const;
    int port() const;
    // A new link, kept for the tournament: the old one stops working at once.
    void newLink();
    void setAutoAccept(bool on) { autoAccept_ = on; }

    // The address for the phones on this machine's preferred address, and its other addresses.
    QString url() const;
    QString urlOn(const std::string& address) const;
    const std::vector<std::string>& addresses() const { return addresses_; }
    // Where the machine's addresses come from; replaced by tests.
    using AddressSource = std::function<LocalAddresses()>;
    void setAddressSource(AddressSource source) { addressSource_ = std::move(source); }
    // Reads the machine's addresses again (a new lease, a hotspot switched on):
    // the link follows them and says so with linkChanged.
    void refreshAddresses();

    // Pending and outdated reports, oldest first.
    const std::vector<ReportedResult>& reports() const { return reports_; }
    ReportedResultsModel* model() const { return model_; }
    int pendingCount() const;
    bool hasPendingReport(const std::string& matchId) const;
    const ReportedResult* find(const std::string& reportId) const;

    using Done = std::function<void(const ChangeOutcome&)>;

    // Enters the report through the session, with the reports of the same
    // match that give the same scores. Once stored they are accepted; when
    // storing fails they wait on (or show outdated, when the change that
    // came first no longer lets them fit), and `done` says why. False (and
    // the report shown as outdated when it no longer fits) when it was not
    // started.
    bool accept(const std::string& reportId, Done done = {});
    // Enters the organiser's corrected scores of the report instead of the reported ones.
    bool acceptEdited(const std::string& reportId, std::int64_t scoreA, std::int64_t scoreB,
                      const std::vector<SetScore>& setScores, Done done = {});
    // The phone learns that the organiser refused the report; an outdated one is only taken away.
    void reject(const std::string& reportId);
    // Whether the report still fits the tournament; an outdated one is marked so here.
    bool stillCurrent(const std::string& reportId);

    // A report as the server delivers it; also for tests.
    void receive(phones::ResultReport report);
    // The server stopped by itself: it is switched off and `failed` says why; also for tests.
    void serverStopped(const ErrorValue& why);

signals:
    void runningChanged(bool running);
    void linkChanged();
    // The list of reports or their states changed.
    void reportsChanged();
    // The server stopped by itself (after runningChanged(false)).
    void failed(const ErrorValue& why);

private:
    void publish();
    void keepLink();
    void sessionChanged();
    void autoAccept();
    bool enter(const std::string& reportId, const phones::ResultReport& scores, Done done);
    void entered(const std::vector<std::string>& reportIds, const ChangeOutcome& outcome);
    ReportedResult* entry(const std::string& reportId);
    void settle(std::size_t index, phones::ReportStatus status);
    void showReports();

    TournamentSession& session_;
    DatabaseWorker& database_;
    std::unique_ptr<phones::PhoneServer> server_;
    std::string token_;
    std::optional<PhoneLink> kept_;  // what the database holds for the tournament
    AddressSource addressSource_ = localAddresses;
    LocalAddresses local_;
    std::vector<std::string> addresses_;
    std::uint64_t version_ = 0;
    bool autoAccept_ = false;
    std::vector<ReportedResult> reports_;
    std::set<std::string> seen_;      // every report id received: a resend counts once
    std::set<std::string> entering_;  // handed to the session, settled once it says how the change ended
    ReportedResultsModel* model_;
};

}  // namespace arvelo
