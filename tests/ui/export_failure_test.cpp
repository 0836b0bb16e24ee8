// What every export into the export folder does when the folder cannot take
// the file: the earlier file stays as it was and the message says why, in
// the current language.

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QWidget>

#include "export_profile.h"
#include "i18n/localization.h"
#include "tournament_fixture.h"
#include "ui/export/bracket_print.h"
#include "ui/export/csv_export.h"
#include "ui/export/standings_pdf_export.h"
#include "ui/widgets/snackbar.h"
#include "ui_fixture.h"

namespace arvelo::test {
namespace {

// Runs the same two failure cases against each exporter of one table: a folder made read-only, and
// a plain file standing where the folder should be. Each row carries the function to run, the file
// name it produces and how its failure message begins; the tests read them through GetParam(). The
// fixture supplies the window, the tournament and a fixed clock, and both cases go through
// exportIt() before they look at the snackbar of that window and at what is left on disk. The
// clock has to be set before an export, because the expected file names contain its time.
struct Exporter {
    const char* name;
    // The file it writes for "Jarní turnaj" at 2025-03-14 18:05.
    const char* fileName;
    const char* czechFailed;
    const char* englishFailed;
    // Exports and returns once the message is shown.
    void (*run)(QWidget* context, const Tournament& tournament);
};

const Exporter exporters[] = {
    {"csv", "Jarní turnaj_2025-03-14_18-05.csv",
     "CSV se nepodařilo uložit: ", "CSV could not be saved: ", exportTournamentCsv},
    {"standingsPdf", "Jarní turnaj_poradi_2025-03-14_18-05.pdf",
     "PDF se nepodařilo uložit: ", "PDF could not be saved: ",
     [](QWidget* context, const Tournament& tournament) {
         // Written on a thread of its own; the message ends it.
         bool finished = false;
         exportStandingsPdf(context, tournament, [&finished] { finished = true; });
         // qWaitFor keeps processing events while it polls, so work handed back to this thread can
         // run. It gives up after 20 seconds.
         EXPECT_TRUE(QTest::qWaitFor([&finished] { return finished; }, 20000));
     }},
    {"bracketPdf", "Jarní turnaj_pavouk_2025-03-14_18-05.pdf",
     "PDF se nepodařilo uložit: ", "PDF could not be saved: ", exportBracketPdf},
};

class ExportFailureTest : public ::testing::TestWithParam<Exporter> {
protected:
    void SetUp() override {
        ASSERT_TRUE(profile_.isValid());
        // The seconds do not reach the file name: 18:05:30 becomes "18-05".
        DateTime::setClock([] { return DateTime::fromParts(2025, 3, 14, 18, 5, 30); });
        window_.resize(800, 600);
        window_.show();
        tournament_ = createdTournament(TournamentSystem::singleElimination, 4);
    }
    void TearDown() override {
        DateTime::setClock({});
        // The second test leaves English set, so the language goes back to Czech for whatever runs
        // next.
        AppLocale::setLanguage(AppLanguage::czech);
    }

    QString folder() const { return profile_.folder(); }
    QString path() const { return QDir(folder()).filePath(GetParam().fileName); }
    // A file that cannot be opened reads as empty. The callers compare with non-empty text, so a
    // missing file still fails them.
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    Snackbar& message() { return Snackbar::of(&window_); }
    void exportIt() {
        // Hidden first, or the message of an earlier export in the same test would satisfy the
        // check below.
        message().hide();
        GetParam().run(&window_, tournament_);
        ASSERT_TRUE(message().isVisible());
    }

    ExportProfile profile_;
    QWidget window_;
    Tournament tournament_;
};

TEST_P(ExportFailureTest, AFolderThatCannotBeWrittenKeepsTheEarlierFileAndSaysWhy) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    {
        QFile earlier(path());
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
#ifdef _WIN32
    GTEST_SKIP() << "Windows does not stop writing into a folder marked read-only";
#endif
    {
        const ReadOnlyFolder locked(folder());
        ASSERT_TRUE(locked.holds()) << "the folder could not be made read-only";
        exportIt();
    }
    EXPECT_EQ(message().kind(), Snackbar::Kind::error);
    EXPECT_TRUE(message().text().startsWith(GetParam().czechFailed)) << message().text().toStdString();
    EXPECT_TRUE(message().text().endsWith("(" + QDir::toNativeSeparators(path()) + ")"))
        << message().text().toStdString();
    EXPECT_EQ(message().actionButton(), nullptr) << "no way to a folder that holds nothing new";
    EXPECT_EQ(read(path()), "earlier");
    // Hidden files are listed too, so a partly written file left under a dot name would show up
    // here.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path()).fileName()});
}

TEST_P(ExportFailureTest, AnExportFolderThatIsAFileGivesTheMessageInBothLanguages) {
    // Creates just the parent, which leaves the name "Export" free for the file that blocks it.
    ASSERT_TRUE(QDir().mkpath(profile_.filePath("Documents/ARVELO Turnaje")));
    {
        QFile blocker(folder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.write("not a folder");
    }
    const QString place = " (" + QDir::toNativeSeparators(folder()) + ")";
    exportIt();
    EXPECT_EQ(message().kind(), Snackbar::Kind::error);
    EXPECT_EQ(message().text(), GetParam().czechFailed + QString("Složku nelze vytvořit") + place);
    AppLocale::setLanguage(AppLanguage::english);
    exportIt();
    EXPECT_EQ(message().text(), GetParam().englishFailed + QString("The folder cannot be created") + place);
    // Here folder() names the blocking file, which two failed exports must leave as it was.
    EXPECT_EQ(read(folder()), "not a folder");
}

INSTANTIATE_TEST_SUITE_P(EveryExport, ExportFailureTest, ::testing::ValuesIn(exporters),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arvelo::test
