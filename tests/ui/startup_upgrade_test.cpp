// Start-up with a database file of an older version: the upgrade shows its
// progress in a window of its own, then the program starts on the upgraded
// file; a file that needs no upgrade shows no such window.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QApplication>
#include <QProgressBar>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include "../storage/version3_file.h"
#include "i18n/localization.h"
#include "tournament_fixture.h"
#include "ui/shell/startup_database.h"

namespace arvelo::test {
namespace {

// A version 3 file as that program left it: `count` tournaments, each with
// three whole earlier documents in its history, written in one transaction.
void writeVersion3File(const std::string& path, int count) {
    Version3File file(path);
    const Tournament t = createdTournament(TournamentSystem::singleElimination, 4);
    const std::string document = t.encode();
    const std::string fill =
        "BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(count) +
        ") INSERT INTO tournaments SELECT 'v3-' || i, 'Turnaj ' || i, 'Šipky', '2025-03-14T00:00:00.000', 0, "
        "replace(?1, '" +
        t.id +
        "', 'v3-' || i), NULL, printf('2025-03-15T%02d:%02d:00.000', i / 60, i % 60) FROM n;"
        "INSERT INTO tournament_changes(tournament_id, state_json, created_at) SELECT t.id, "
        "replace(t.state_json, '\"seed\":20250314', '\"seed\":' || k.k), '2025-03-15T00:00:00.000' "
        "FROM tournaments t, (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3) k ORDER BY t.rowid, k.k;"
        "COMMIT;";
    // The statements one by one, the first with the document bound.
    sqlite3* db = file.connection().handle();
    const char* next = fill.c_str();
    while (*next) {
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, next, -1, &statement, &next), SQLITE_OK) << sqlite3_errmsg(db);
        if (!statement) break;
        if (sqlite3_bind_parameter_count(statement) > 0)
            sqlite3_bind_text(statement, 1, document.c_str(), -1, SQLITE_STATIC);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(db);
        sqlite3_finalize(statement);
    }
}

// Records the progress of every upgrade window that is shown.
class UpgradeWatcher : public QObject {
public:
    UpgradeWatcher() { qApp->installEventFilter(this); }
    ~UpgradeWatcher() override { qApp->removeEventFilter(this); }

    int windows = 0;
    std::vector<std::pair<int, int>> progress;  // value, maximum

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("databaseUpgrade")) {
            ++windows;
            auto* bar = watched->findChild<QProgressBar*>(QStringLiteral("upgradeProgress"));
            EXPECT_NE(bar, nullptr);
            if (bar)
                connect(bar, &QProgressBar::valueChanged, this,
                        [this, bar](int value) { progress.emplace_back(value, bar->maximum()); });
        }
        return false;
    }
};

TEST(StartupUpgrade, AThousandTournamentFileShowsItsProgressAndTheProgramStartsOnItUpgraded) {
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("arvelo_turnaje.db")).toStdString();
    writeVersion3File(path, 1000);

    UpgradeWatcher watcher;
    std::optional<AppDatabase> opened;
    int quits = 0;
    const auto start = [&] {
        openStartupDatabase([&path] { return path; },
                            [&opened](AppDatabase db, ProgramLock) { opened.emplace(std::move(db)); },
                            [&quits] { ++quits; });
    };
    start();
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(watcher.windows, 1);
    // Step by step to the end: a step per tournament and one to give back the space.
    ASSERT_FALSE(watcher.progress.empty());
    EXPECT_EQ(watcher.progress.back(), std::make_pair(1001, 1001));
    for (std::size_t i = 1; i < watcher.progress.size(); ++i)
        EXPECT_LT(watcher.progress[i - 1].first, watcher.progress[i].first);
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_NE(window->objectName(), QLatin1String("databaseUpgrade")) << "the window is gone";

    EXPECT_EQ(opened->tournaments(2000).size(), 1000u);
    EXPECT_EQ(opened->undo("v3-7")->seed, 3);

    // Once upgraded, the next start shows no window.
    opened.reset();
    start();
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(watcher.windows, 1);
}

}  // namespace
}  // namespace arvelo::test
