// The organiser's side for the browser tests: the real program on a fresh
// database in a temporary folder (offscreen), the tournament screen of a
// fixture tournament with both stations playing, and the players' phones
// switched on through the toolbar. It prints "URL <address on 127.0.0.1>"
// once the server runs, then reads one command a line from stdin and answers
// with one line each, after the change it asked for has been stored:
//
//   accept                     accepts the newest pending report    -> OK accepted <matchId> | ERR ...
//   result <station> <a> <b>   enters a result at the station       -> OK result <matchId>
//   reject                     rejects the newest pending report      -> OK rejected
//   undo                       undoes the last change                -> OK undo
//   stored <matchId>           the stored match's status and score   -> OK stored <status> <a> <b>
//   reports                    how many reports wait                  -> OK reports <n>
//   newlink                    replaces the link                      -> URL <address>
//   off                        switches the phones off                 -> OK off
//   on                         switches them on again                  -> URL <address>
//   quit
//
//   phone_host [--lang cs|en]

#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/tournament_engine.h"
#include "i18n/localization.h"
#include "storage/app_database.h"
#include "ui/app/text.h"
#include "ui/db/database_worker.h"
#include "ui/nav/navigator.h"
#include "ui/phones/phone_service.h"
#include "ui/session/tournament_session.h"
#include "ui/shell/arvelo_app.h"
#include "ui/tournament/tournament_page.h"

namespace arvelo {
namespace {

void say(const std::string& line) { std::cout << line << std::endl; }

// Six players, two stations, first to two sets of 11; one name is markup, shown as text.
Tournament fixture() {
    CreateSettings s;
    s.id = "t-phones";
    s.name = "Večerní šipky";
    s.date = DateTime::fromParts(2025, 3, 14);
    s.sport = "Šipky";
    const char* names[] = {"Adam", "Bára", "Cyril", "<img src=x onerror=alert(1)>", "Eva", "Filip"};
    for (int i = 0; i < 6; ++i) {
        Participant p;
        p.id = "p" + std::to_string(i + 1);
        p.name = names[i];
        s.participants.push_back(p);
    }
    s.system = TournamentSystem::singleElimination;
    s.scoringRule.mode = ScoringMode::firstToWins;
    s.scoringRule.value = 2;
    s.scoringRule.detailMode = ScoreDetailMode::sets;
    s.scoringRule.setTarget = 11;
    s.scoringRule.unitLabel = "sety";
    s.seed = 20250314;
    s.stationCount = 2;
    Tournament t = TournamentEngine::create(s);
    for (PlayingStation& station : t.stations) {
        const auto playable = TournamentEngine::playableMatches(t);
        if (playable.empty()) break;
        const TournamentMatch called = TournamentEngine::assignNext(t, station, playable.front());
        TournamentEngine::confirmMatchStarted(t, called);
    }
    return t;
}

class Host : public QObject {
public:
    Host(ArveloApp& app, TournamentPage& page) : app_(app), page_(page), input_(STDIN_FILENO, QSocketNotifier::Read) {
        connect(&input_, &QSocketNotifier::activated, this, &Host::readLine);
        connect(&page.phones(), &PhoneService::runningChanged, this, [this](bool running) {
            if (running) say("URL " + ss(page_.phones().urlOn("127.0.0.1")));
        });
    }

private:
    // Every whole line that arrived; the stream may hold more than one.
    void readLine() {
        do {
            std::string line;
            if (!std::getline(std::cin, line)) {
                QApplication::quit();
                return;
            }
            run(line);
        } while (std::cin.rdbuf()->in_avail() > 0);
    }

    void run(const std::string& line) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        TournamentSession& session = page_.session();
        if (command == "quit") {
            QApplication::quit();
        } else if (command == "accept") {
            const auto& reports = page_.phones().reports();
            for (auto it = reports.rbegin(); it != reports.rend(); ++it) {
                if (it->outdated) continue;
                const std::string matchId = it->report.matchId;
                afterChange("OK accepted " + matchId);
                if (!page_.phones().accept(it->report.reportId)) say("ERR not accepted");
                return;
            }
            say("ERR no pending report");
        } else if (command == "reject") {
            const auto& reports = page_.phones().reports();
            const auto pending =
                std::find_if(reports.rbegin(), reports.rend(), [](const auto& r) { return !r.outdated; });
            if (pending == reports.rend()) return say("ERR no pending report");
            page_.phones().reject(pending->report.reportId);
            say("OK rejected");
        } else if (command == "result") {
            std::size_t station = 0;
            std::int64_t a = 0, b = 0;
            words >> station >> a >> b;
            const Tournament& t = session.tournament();
            const TournamentMatch* m = station < t.stations.size() ? t.match(t.stations[station].matchId) : nullptr;
            if (!m) return say("ERR no match at the station");
            const TournamentMatch match = *m;
            std::vector<SetScore> sets;
            for (std::int64_t i = 0; i < a; ++i) sets.push_back({11, 5});
            for (std::int64_t i = 0; i < b; ++i) sets.insert(sets.begin(), SetScore{5, 11});
            afterChange("OK result " + match.id);
            session.mutate(
                [match, a, b, sets](Tournament& tt) { TournamentEngine::enterResult(tt, match, a, b, sets); });
        } else if (command == "undo") {
            afterChange("OK undo");
            session.undo();
        } else if (command == "stored") {
            std::string matchId;
            words >> matchId;
            const std::string id = session.tournament().id;
            app_.database().run(
                this, [id](AppDatabase& db) { return db.tournament(id); },
                [matchId](std::optional<Tournament> t) {
                    const TournamentMatch* m = t ? t->match(matchId) : nullptr;
                    if (!m) return say("ERR no such match");
                    say("OK stored " + std::string(name(m->status)) + " " + std::to_string(m->scoreA.value_or(-1)) +
                        " " + std::to_string(m->scoreB.value_or(-1)));
                });
        } else if (command == "reports") {
            say("OK reports " + std::to_string(page_.phones().pendingCount()));
        } else if (command == "off" || command == "on") {
            // The toolbar's tool, as the organiser switches it; "on" answers once the server runs.
            if (page_.phones().running() == (command == "on")) return say("ERR already " + command);
            page_.findChild<QAction*>("phones")->trigger();
            if (command == "off") say("OK off");
        } else if (command == "newlink") {
            page_.phones().newLink();
            say("URL " + ss(page_.phones().urlOn("127.0.0.1")));
        } else {
            say("ERR unknown command");
        }
    }

    void afterChange(std::string answer) {
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = connect(&page_.session(), &TournamentSession::changed, this, [once, answer] {
            QObject::disconnect(*once);
            say(answer);
        });
    }

    ArveloApp& app_;
    TournamentPage& page_;
    QSocketNotifier input_;
};

}  // namespace
}  // namespace arvelo

int main(int argc, char** argv) {
    using namespace arvelo;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const bool english = argc > 2 && std::string(argv[1]) == "--lang" && std::string(argv[2]) == "en";
    AppLocale::setLanguage(english ? AppLanguage::english : AppLanguage::czech);

    QTemporaryDir folder;
    if (!folder.isValid()) return 1;
    AppDatabase database = AppDatabase::openAt(folder.filePath("host.db").toStdString());
    database.setSetting(Setting::guidesEnabled, false);
    const Tournament tournament = fixture();
    database.createTournament(tournament);

    ArveloApp app(std::move(database), ArveloApp::FirstScreen::home);
    app.show();
    auto* page = new TournamentPage(app.context(), tournament);
    app.navigator().push(page);
    Host host(app, *page);
    page->findChild<QAction*>("phones")->trigger();
    return QApplication::exec();
}
