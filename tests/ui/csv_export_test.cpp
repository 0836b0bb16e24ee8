// Saving a tournament as CSV: the whole file, replaced whole, and the user is
// told where it is (a folder that cannot take it: export_failure_test.cpp).

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "engine/tournament_engine.h"
#include "export/tournament_csv.h"
#include "export_profile.h"
#include "i18n/localization.h"
#include "ui/export/csv_export.h"
#include "ui/export/export_directory.h"
#include "ui/widgets/snackbar.h"
#include "ui_fixture.h"

namespace arvelo::test {
namespace {

// Exports a small round-robin tournament to CSV and compares the file with what tournamentCsv()
// returns for the same data. The export folder comes from the test profile, and a fixed clock
// makes the file name predictable. The message shown to the user is read from the snackbar of the
// same window that was passed to the export.
class CsvExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(profile_.isValid());
        // The file name contains the hour and minute, so with a running clock the second export
        // could get another name and replace nothing.
        DateTime::setClock([] { return DateTime::fromParts(2025, 3, 14, 18, 5, 30); });
        window_.resize(800, 600);
        window_.show();

        CreateSettings s;
        s.name = "Jarní: pohár";
        s.date = DateTime::fromParts(2025, 3, 14);
        s.sport = "Šipky";
        for (const char* name : {"Petr", "Jana", "Eva"}) {
            Participant p;
            p.id = name;
            p.name = name;
            s.participants.push_back(p);
        }
        s.system = TournamentSystem::roundRobin;
        s.seed = 3;
        tournament_ = TournamentEngine::create(s);
    }
    void TearDown() override {
        // Clock and language are set through static calls and would otherwise carry over into
        // later tests.
        DateTime::setClock({});
        AppLocale::setLanguage(AppLanguage::czech);
    }

    QString folder() const { return profile_.folder(); }
    // The colon of the tournament's name becomes an underscore while the space stays, and 18:05:30
    // gives 18-05 without the seconds.
    QString path() const { return QDir(folder()).filePath("Jarní_ pohár_2025-03-14_18-05.csv"); }
    // A file that cannot be opened reads as empty, which then fails the comparison with the
    // expected content.
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ExportProfile profile_;
    QWidget window_;
    Tournament tournament_;
};

TEST_F(CsvExportTest, WritesTheWholeFileIntoTheProfilesExportFolderAndSaysWhere) {
    EXPECT_EQ(tournamentExportDirectory(tournament_), folder());
    exportTournamentCsv(&window_, tournament_);
    EXPECT_EQ(read(path()), QByteArray::fromStdString(tournamentCsv(tournament_)));
    EXPECT_EQ(Snackbar::of(&window_).kind(), Snackbar::Kind::success);
    EXPECT_EQ(Snackbar::of(&window_).text(), "CSV uloženo: " + QDir::toNativeSeparators(path()));

    // The same minute again replaces the file.
    tournament_.participants[0].name = "Petr Nový";
    AppLocale::setLanguage(AppLanguage::english);
    exportTournamentCsv(&window_, tournament_);
    EXPECT_EQ(read(path()), QByteArray::fromStdString(tournamentCsv(tournament_)));
    EXPECT_EQ(Snackbar::of(&window_).text(), "CSV saved: " + QDir::toNativeSeparators(path()));
    // One file in the folder shows that the second export left neither a second copy nor a
    // temporary file behind.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 1);
}

}  // namespace
}  // namespace arvelo::test
