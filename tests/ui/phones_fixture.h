#pragma once
// The tournament screen with both stations playing, the players' phones
// switched on through the toolbar, and an HTTP client on loopback that talks
// to the program's own server as a phone does.

#include <httplib.h>
#include <QAction>
#include <QSignalSpy>
#include <memory>
#include <string>

#include "phones/phone_server.h"
#include "tournament_page_fixture.h"
#include "ui/app/text.h"
#include "ui/phones/phone_service.h"
#include "ui/phones/phone_settings.h"
#include "ui/phones/reported_results_model.h"

namespace arvelo::test {

// Nine players, two stations: both first matches called and started.
inline Tournament bothStationsPlaying() {
    Tournament t = createdTournament(TournamentSystem::singleElimination, 9, false, 0);
    for (PlayingStation& station : t.stations) {
        const auto playable = TournamentEngine::playableMatches(t);
        const TournamentMatch called = TournamentEngine::assignNext(t, station, playable.front());
        TournamentEngine::confirmMatchStarted(t, called);
    }
    return t;
}

class PhonesTest : public TournamentPageTest {
protected:
    // Opens the screen and switches the phones on with the stored settings.
    TournamentPage* openWithPhones(const PhoneSettings& settings = {}) {
        writePhoneSettings(seed(), settings);
        TournamentPage* page = open(bothStationsPlaying());
        switchOn(page);
        return page;
    }

    // Switches the phones on through the toolbar and points the client at the server.
    void switchOn(TournamentPage* page) {
        QSignalSpy started(&page->phones(), &PhoneService::runningChanged);
        phonesTool(page)->trigger();
        if (!page->phones().running()) {
            EXPECT_TRUE(started.wait(5000));
        }
        EXPECT_TRUE(page->phones().running());
        client_ = std::make_unique<httplib::Client>("127.0.0.1", page->phones().port());
        client_->set_connection_timeout(5);
        client_->set_read_timeout(5);
    }

    QAction* phonesTool(TournamentPage* page) { return page->findChild<QAction*>("phones"); }

    // The path part of the page's address: /t/<token>/
    std::string base(TournamentPage* page) {
        const std::string url = ss(page->phones().urlOn("127.0.0.1"));
        return url.substr(url.find("/t/"));
    }

    const TournamentMatch& playing(TournamentPage* page, int station) {
        const Tournament& t = page->session().tournament();
        return *t.match(t.stations.at(static_cast<std::size_t>(station)).matchId);
    }

    // The body a phone sends for the match on `station`.
    static std::string reportBody(const TournamentMatch& match, const std::string& reportId, int slot,
                                  std::int64_t a = 2, std::int64_t b = 1) {
        // Won and lost sets in turn, the winner's last ones at the end: 2:1 is 11:7, 7:11, 11:7.
        Json sets = Json::array();
        for (std::int64_t i = 0; i < a + b; ++i) {
            const bool wonByA = i < 2 * std::min(a, b) ? i % 2 == 0 : a > b;
            sets.push_back(wonByA ? Json{{"a", 11}, {"b", 7}} : Json{{"a", 7}, {"b", 11}});
        }
        return Json{{"reportId", reportId}, {"matchId", match.id}, {"matchStamp", phones::matchStamp(match)},
                    {"reporterSlot", slot}, {"scoreA", a},         {"scoreB", b},
                    {"setScores", sets}}
            .dump();
    }

    // Posts a report and waits until it reached the organiser's list.
    httplib::Result report(TournamentPage* page, const std::string& body) {
        QSignalSpy arrived(&page->phones(), &PhoneService::reportsChanged);
        auto answer = client_->Post(base(page) + "api/report", body, "application/json");
        if (answer && answer->status == 202) {
            EXPECT_TRUE(arrived.wait(5000));
        }
        return answer;
    }

    std::string statusOf(TournamentPage* page, const std::string& reportId) {
        auto answer = client_->Get(base(page) + "api/report/" + reportId);
        if (!answer || answer->status != 200) return "no answer";
        return Json::parse(answer->body).value("status", std::string());
    }

    // Waits for the session's next stored change.
    void waitForChange(TournamentPage* page) {
        QSignalSpy changed(&page->session(), &TournamentSession::changed);
        ASSERT_TRUE(changed.wait(5000));
    }

    std::unique_ptr<httplib::Client> client_;
};

}  // namespace arvelo::test
