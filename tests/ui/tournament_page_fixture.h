#pragma once
// The tournament screen opened on a stored tournament, with a clock the test
// moves by hand.

#include <QFile>
#include <QPushButton>
#include <atomic>

#include "tournament_fixture.h"
#include "ui/session/tournament_session.h"
#include "ui/tournament/list/station_card.h"
#include "ui/tournament/list/tournament_list_view.h"
#include "ui/tournament/tournament_page.h"
#include "ui/widgets/snackbar.h"
#include "ui_fixture.h"

namespace arvelo::test {

class TournamentPageTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ticks_ = DateTime::fromParts(2025, 3, 14, 18, 0).ticks();
        // The worker thread reads the clock too (undo, history rows).
        DateTime::setClock([this] { return DateTime::fromTicks(ticks_.load()); });
    }
    void TearDown() override {
        UiTest::TearDown();
        DateTime::setClock({});
    }

    // A fresh program on an empty database, for tests that go through a table of cases.
    void restart() {
        UiTest::TearDown();
        for (const char* file : {"test.db", "test.db-wal", "test.db-shm"}) QFile::remove(folder_.filePath(file));
        UiTest::SetUp();
    }

    void advanceSeconds(std::int64_t seconds) { ticks_ += seconds * 1'000'000; }

    // Stores the tournament, opens the program and the tournament screen on it.
    TournamentPage* open(const Tournament& t) {
        seed().setSetting(Setting::guidesEnabled, false);
        seed().createTournament(t);
        start();
        app_->navigator().push(new TournamentPage(app_->context(), t));
        drain();
        checkModels(top<TournamentPage>());
        return top<TournamentPage>();
    }

    // Every database job queued so far has run and its result has arrived.
    void drain() {
        sync([](AppDatabase&) {});
    }

    // The same in the active window, where the keys and the focus act as at the venue.
    TournamentPage* openActive(const Tournament& t) {
        TournamentPage* page = open(t);
        app_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(app_.get()));
        return page;
    }

    std::optional<Tournament> stored(const std::string& id) {
        return sync([id](AppDatabase& db) { return db.tournament(id); });
    }

    StationCard* station(TournamentPage* page, std::size_t index) { return page->listView()->stationCards().at(index); }
    QPushButton* button(StationCard* card, const char* name) { return find<QPushButton>(card, name); }
    void click(StationCard* card, const char* name) { QTest::mouseClick(button(card, name), Qt::LeftButton); }

    QString message(QWidget* page) {
        Snackbar& bar = Snackbar::of(page);
        return bar.isVisible() ? bar.text() : QString();
    }

    std::atomic<std::int64_t> ticks_{0};
};

}  // namespace arvelo::test
