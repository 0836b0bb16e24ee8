/*
 * Keeps the reported results in step with the tournament and with the web server. A report comes
 * in through receive(), waits in reports_, goes to the session in enter() and is closed by
 * settle(), which also tells the phone. From enter() until entered() its id normally stands in
 * entering_, and as long as it does, sessionChanged() and autoAccept() pass over it. settle() does
 * not refresh the view: its callers do that with showReports() when they have finished with the
 * list.
 */
#include "ui/phones/phone_service.h"

#include <QMetaObject>
#include <QPointer>
#include <algorithm>

#include "engine/tournament_engine.h"
#include "i18n/localization.h"
#include "phones/phone_server.h"
#include "phones/phone_snapshot.h"
#include "phones/phone_token.h"
#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/phones/reported_results_model.h"
#include "ui/session/tournament_session.h"

namespace arvelo {

using phones::ReportStatus;
using phones::ResultReport;

PhoneService::PhoneService(TournamentSession& session, DatabaseWorker& database, QObject* parent)
    : QObject(parent), session_(session), database_(database), model_(new ReportedResultsModel(this)) {
    connect(&session, &TournamentSession::changed, this, &PhoneService::sessionChanged);
    onLanguageChange(this, [this] {
        if (server_) server_->setLanguage(AppLocale::language());
        showReports();
    });
}

// Stops and joins the server without telling anyone: the owner is going too.
PhoneService::~PhoneService() { server_.reset(); }

// Tries the ports on a local server object and moves it into server_ only once it has started, so
// a failed start emits nothing. While a server is running the call changes nothing, not even the
// automatic acceptance.
bool PhoneService::start(const PhoneStart& start, ErrorValue* error) {
    if (running()) return true;
    const PhoneSettings& settings = start.settings;
    autoAccept_ = settings.autoAccept;
    // The handler runs on a server thread: it only posts the value to this object's thread.
    // The server is stopped and joined before this object goes, so no handler outlives it.
    QPointer<PhoneService> self(this);
    auto server = std::make_unique<phones::PhoneServer>(
        [self](ResultReport report) {
            QMetaObject::invokeMethod(
                self.data(),
                [self, report = std::move(report)]() mutable {
                    if (self) self->receive(std::move(report));
                },
                Qt::QueuedConnection);
        },
        [self](ErrorValue why) {
            QMetaObject::invokeMethod(
                self.data(),
                [self, why] {
                    if (self) self->serverStopped(why);
                },
                Qt::QueuedConnection);
        });
    const LocalAddresses local = addressSource_();
    phones::ServerOptions options;
    // kept_ has to hold what the database has before keepLink() compares with it; otherwise an
    // unchanged link would be written again.
    kept_ = start.link;
    token_ = kept_ ? kept_->token : phones::newToken();
    server->setLanguage(AppLocale::language());
    // The port the organiser fixed, else the one the phones know while it is
    // free, else any free one: a taken port only costs the phones a new scan.
    std::vector<int> ports{settings.port};
    // With the setting 0 and a kept port 50000 the list becomes 50000, 0; with the setting 8080 it
    // is 8080 alone, whatever port was kept.
    if (settings.port == 0 && kept_ && kept_->port != 0) ports.insert(ports.begin(), kept_->port);
    bool started = false;
    for (std::size_t i = 0; i < ports.size() && !started; ++i) {
        options.port = ports[i];
        // Only the last attempt may fill in the error: an earlier failure just leads to the next
        // port.
        started = server->start(options, token_, i + 1 == ports.size() ? error : nullptr);
    }
    if (!started) return false;
    local_ = local;
    addresses_ = local.shown;
    // keepLink() and publish() work through server_, so it has to be in place before them; the
    // signals come last, when link and addresses are ready to be read.
    server_ = std::move(server);
    keepLink();
    publish();
    emit runningChanged(true);
    emit linkChanged();
    return true;
}

// The server is gone before the signal, so listeners already see running() as false. The reports
// stay in the list and can still be settled.
void PhoneService::stop() {
    if (!server_) return;
    server_->stop();
    server_.reset();
    token_.clear();
    emit runningChanged(false);
}

// This call is queued, so it can arrive after stop() has dropped the server; then neither signal
// is sent.
void PhoneService::serverStopped(const ErrorValue& why) {
    if (!server_) return;
    stop();
    emit failed(why);
}

bool PhoneService::running() const { return server_ && server_->running(); }

int PhoneService::port() const { return server_ ? server_->port() : 0; }

// The server gets the new token before linkChanged, so the link that is shown already works.
void PhoneService::newLink() {
    if (!server_) return;
    token_ = phones::newToken();
    server_->setToken(token_);
    keepLink();
    emit linkChanged();
}

// Compares both address lists, so linkChanged also comes when only the full list differs.
void PhoneService::refreshAddresses() {
    if (!server_) return;
    LocalAddresses now = addressSource_();
    if (now == local_) return;
    local_ = std::move(now);
    addresses_ = local_.shown;
    emit linkChanged();
}

// Stores the port the server reports, not the one in the settings: a free port picked once is
// tried first at the next start. An unchanged pair of token and port is not written again.
void PhoneService::keepLink() {
    const PhoneLink now{token_, port()};
    if (kept_ == now) return;
    kept_ = now;
    storePhoneLink(database_, this, session_.tournament().id, now);
}

QString PhoneService::url() const { return addresses_.empty() ? QString() : urlOn(addresses_.front()); }

QString PhoneService::urlOn(const std::string& address) const {
    return running() ? qs(phones::phoneUrl(address, port(), token_)) : QString();
}

// Reports on their way through the session still count, until they are settled.
int PhoneService::pendingCount() const {
    return static_cast<int>(
        std::count_if(reports_.begin(), reports_.end(), [](const ReportedResult& r) { return !r.outdated; }));
}

bool PhoneService::hasPendingReport(const std::string& matchId) const {
    return std::any_of(reports_.begin(), reports_.end(),
                       [&](const ReportedResult& r) { return !r.outdated && r.report.matchId == matchId; });
}

// The pointer leads into the vector reports_: adding or erasing a report can make it invalid, so
// do not hold it across receive() or settle().
const ReportedResult* PhoneService::find(const std::string& reportId) const {
    const auto it = std::find_if(reports_.begin(), reports_.end(),
                                 [&](const ReportedResult& r) { return r.report.reportId == reportId; });
    return it == reports_.end() ? nullptr : &*it;
}

ReportedResult* PhoneService::entry(const std::string& reportId) { return const_cast<ReportedResult*>(find(reportId)); }

void PhoneService::receive(ResultReport report) {
    // Ids stay in seen_ after a report has left the list, so a resend of a rejected or accepted
    // one does not bring it back.
    if (!seen_.insert(report.reportId).second) return;
    // Has to be worked out before the report is moved into the list on the next line.
    const bool current = phones::reportIsCurrent(report, session_.tournament());
    reports_.push_back({std::move(report), !current});
    if (!current && server_) server_->setReportStatus(reports_.back().report.reportId, ReportStatus::outdated);
    showReports();
    autoAccept();
}

// An entry already marked gives false without telling the phone again. The index comes from the
// distance to the start of the vector.
bool PhoneService::stillCurrent(const std::string& reportId) {
    ReportedResult* found = entry(reportId);
    if (!found || found->outdated) return false;
    if (phones::reportIsCurrent(found->report, session_.tournament())) return true;
    settle(static_cast<std::size_t>(found - reports_.data()), ReportStatus::outdated);
    showReports();
    return false;
}

bool PhoneService::accept(const std::string& reportId, Done done) {
    const ReportedResult* found = find(reportId);
    // found stays valid here: when stillCurrent() returns true it has not touched the list.
    if (!found || !stillCurrent(reportId)) return false;
    return enter(reportId, found->report, std::move(done));
}

bool PhoneService::acceptEdited(const std::string& reportId, std::int64_t scoreA, std::int64_t scoreB,
                                const std::vector<SetScore>& setScores, Done done) {
    const ReportedResult* found = find(reportId);
    if (!found || !stillCurrent(reportId)) return false;
    // The copy keeps the match and its stamp and changes only the scores. Corrected from 3:1 to
    // 3:2, it also answers a waiting report of 3:2 for the same call, but not another one of 3:1.
    ResultReport scores = found->report;
    scores.scoreA = scoreA;
    scores.scoreB = scoreB;
    scores.setScores = setScores;
    return enter(reportId, scores, std::move(done));
}

// True means only that the change was handed to the session; whether it was stored is told by
// done.
bool PhoneService::enter(const std::string& reportId, const ResultReport& scores, Done done) {
    const TournamentMatch* match = session_.tournament().match(scores.matchId);
    if (!match) return false;
    // The pointer leads into the session's tournament, so the change carries its own copy of the
    // match.
    const TournamentMatch copy = *match;
    // The reports this result answers: the one entered, and those of the same
    // call of the match that give these scores (the other side's).
    std::vector<std::string> answered{reportId};
    for (const ReportedResult& r : reports_)
        if (!r.outdated && r.report.reportId != reportId && r.report.matchId == scores.matchId &&
            r.report.matchStamp == scores.matchStamp && sameScores(r.report, scores) &&
            !entering_.count(r.report.reportId))
            answered.push_back(r.report.reportId);
    // Marked before mutate(): otherwise a change signal during the entry could make
    // sessionChanged() call these very reports outdated.
    entering_.insert(answered.begin(), answered.end());
    QPointer<PhoneService> self(this);
    session_.mutate(
        [copy, scores](Tournament& t) {
            TournamentEngine::enterResult(t, copy, scores.scoreA, scores.scoreB, scores.setScores);
        },
        [self, answered, done = std::move(done)](const ChangeOutcome& outcome) {
            if (self) self->entered(answered, outcome);
            if (done) done(outcome);
        });
    return true;
}

// Runs for success and failure alike. After a failure a report that still fits is only taken out
// of entering_, which leaves it pending and free to be tried again.
void PhoneService::entered(const std::vector<std::string>& reportIds, const ChangeOutcome& outcome) {
    const Tournament& t = session_.tournament();
    for (const std::string& id : reportIds) {
        entering_.erase(id);
        const ReportedResult* found = find(id);
        // The organiser may have rejected the report while its change was under way.
        if (!found) continue;
        const auto index = static_cast<std::size_t>(found - reports_.data());
        if (outcome.stored())
            settle(index, ReportStatus::accepted);
        else if (!phones::reportIsCurrent(found->report, t))
            settle(index, ReportStatus::outdated);
    }
    showReports();
}

void PhoneService::reject(const std::string& reportId) {
    ReportedResult* found = entry(reportId);
    if (!found) return;
    const auto index = static_cast<std::size_t>(found - reports_.data());
    if (found->outdated) {
        reports_.erase(reports_.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
        settle(index, ReportStatus::rejected);
    }
    showReports();
}

// Tells the phone the outcome. Accepted and rejected reports leave the list;
// an outdated one stays, marked, until the organiser takes it away.
void PhoneService::settle(std::size_t index, ReportStatus status) {
    // This reference dies with the erase below, so the id is used for entering_ and the server
    // first.
    ReportedResult& settled = reports_[index];
    entering_.erase(settled.report.reportId);
    if (server_) server_->setReportStatus(settled.report.reportId, status);
    if (status == ReportStatus::outdated) {
        settled.outdated = true;
    } else {
        reports_.erase(reports_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void PhoneService::sessionChanged() {
    // Phones get the new state even when no report is affected.
    publish();
    const Tournament& t = session_.tournament();
    // Back to front: a settled report may leave the list. A report being
    // entered is settled by how its own change ends.
    for (std::size_t i = reports_.size(); i-- > 0;) {
        const ReportedResult& r = reports_[i];
        if (r.outdated || entering_.count(r.report.reportId) || phones::reportIsCurrent(r.report, t)) continue;
        settle(i, ReportStatus::outdated);
    }
    showReports();
    autoAccept();
}

// Both sides of a match reported the same result: entered without a click
// when the organiser switched that on. Differing reports always wait. A pair
// whose change failed waits for the next report or change to be tried again.
void PhoneService::autoAccept() {
    if (!autoAccept_) return;
    const Tournament& t = session_.tournament();
    // Copies, since enter() may lead to erasing from reports_. If side 0 sent the same scores
    // under two ids, both are collected; entering the first marks the second as well, which is
    // then skipped while that change is under way.
    std::vector<ResultReport> agreed;
    for (const ReportedResult& first : reports_) {
        // Starting from slot 0 alone finds a pair once, not a second time from the other side.
        if (first.outdated || first.report.reporterSlot != 0 || entering_.count(first.report.reportId)) continue;
        const bool seconded = std::any_of(reports_.begin(), reports_.end(), [&](const ReportedResult& second) {
            return !second.outdated && second.report.reporterSlot == 1 &&
                   second.report.matchId == first.report.matchId &&
                   second.report.matchStamp == first.report.matchStamp && sameScores(first.report, second.report);
        });
        if (seconded && phones::reportIsCurrent(first.report, t)) agreed.push_back(first.report);
    }
    // Entered after the look through the list: a change may settle reports of it.
    for (const ResultReport& report : agreed)
        if (!entering_.count(report.reportId)) enter(report.reportId, report, {});
}

void PhoneService::publish() {
    // The number is not reset by stop(), so it keeps rising when the server is started again.
    if (server_) server_->publish(phones::buildSnapshot(session_.sharedTournament(), ++version_));
}

void PhoneService::showReports() {
    model_->show(reports_, session_.tournament());
    emit reportsChanged();
}

}  // namespace arvelo
