// The standings document: what goes on the pages for each system, the darts
// side results, and the export into the export folder (a folder that cannot
// take it: export_failure_test.cpp).

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "export_profile.h"
#include "i18n/localization.h"
#include "pdf_fixture.h"
#include "ui/export/background_exports.h"
#include "ui/export/export_directory.h"
#include "ui/export/standings_pdf.h"
#include "ui/export/standings_pdf_export.h"
#include "ui/widgets/snackbar.h"
#include "ui_fixture.h"

namespace arvelo::test {
namespace {

// Keeps the text blocks in page order and leaves the tables out, so a test can compare the
// headings and notes as one exact list.
QStringList texts(const PdfFlow& flow) {
    QStringList lines;
    for (const PdfBlock& b : flow.blocks)
        if (b.kind == PdfBlock::Kind::text) lines.append(b.text);
    return lines;
}

// Returns copies, so a table taken from the result stays usable after the flow is built anew.
// Positions count tables only: the first table is at 0 however many headings stand before it.
std::vector<PdfTable> tables(const PdfFlow& flow) {
    std::vector<PdfTable> found;
    for (const PdfBlock& b : flow.blocks)
        if (b.kind == PdfBlock::Kind::table) found.push_back(b.table);
    return found;
}

class StandingsPdfTest : public ::testing::Test {
protected:
    // The language belongs to the whole program, not to the fixture. A test that switches to
    // English would otherwise leave the next one comparing Czech texts with English ones.
    void TearDown() override { AppLocale::setLanguage(AppLanguage::czech); }
};

TEST_F(StandingsPdfTest, AnUnfinishedBracketShowsTheKnownPlacesUnderTheLiveHeading) {
    Tournament t = createdTournament(TournamentSystem::singleElimination, 4);
    PdfFlow flow = standingsPdfFlow(t);
    EXPECT_EQ(texts(flow),
              (QStringList{"Průběžné pořadí", "Jarní turnaj", "Šipky - 4 účastníci", "Pořadí zatím nelze určit."}));
    EXPECT_EQ(flow.frame.title, "Průběžné pořadí - Jarní turnaj");
    EXPECT_EQ(flow.frame.date, "14. 3. 2025");
    EXPECT_TRUE(tables(flow).empty());

    // One semi-final of four players gives one loser, whose place is known as a range although
    // nobody else's is. The table therefore starts with a single row, 3.–4.
    playMatches(t, 1);
    flow = standingsPdfFlow(t);
    ASSERT_EQ(tables(flow).size(), 1u);
    PdfTable places = tables(flow)[0];
    EXPECT_EQ(places.header, (QStringList{"Pořadí", "Hráč / tým"}));
    ASSERT_EQ(places.rows.size(), 1u);
    EXPECT_EQ(places.rows[0][0], "3.–4.") << "the other semi-final is still to come";

    // The second loser shares the same range, which makes two rows. The finalists are still
    // missing, as places 1 and 2 depend on the final.
    playMatches(t, 1);
    places = tables(standingsPdfFlow(t))[0];
    ASSERT_EQ(places.rows.size(), 2u);
    EXPECT_EQ(places.rows[1][0], "3.–4.");

    // Without a number the rest of the tournament is played. That turns the heading from live to
    // final, and all 4 places are listed.
    playMatches(t);
    flow = standingsPdfFlow(t);
    EXPECT_EQ(texts(flow).front(), "Konečné pořadí");
    EXPECT_EQ(flow.frame.title, "Konečné pořadí - Jarní turnaj");
    EXPECT_EQ(tables(flow)[0].rows.size(), 4u);
}

TEST_F(StandingsPdfTest, PointsTablesGroupTablesAndEnglishTexts) {
    Tournament swiss = createdTournament(TournamentSystem::swiss, 6);
    // Three matches give each of the six players one match if they are a full first round, so the
    // leader has one win to show.
    playMatches(swiss, 3);
    PdfTable table = tables(standingsPdfFlow(swiss))[0];
    EXPECT_EQ(table.header,
              (QStringList{"Pořadí", "Hráč / tým", "Z", "V", "R", "P", "Skóre", "Rozdíl", "Body", "Buchholz"}));
    ASSERT_EQ(table.rows.size(), 6u);
    EXPECT_EQ(table.rows[0].size(), 10);
    EXPECT_EQ(table.rows[0][0], "1");
    // Cells 6 to 8 belong together: a 2:1 win gives the difference 2 - 1 = 1 and 3 points.
    EXPECT_EQ(table.rows[0][6], "2:1");
    EXPECT_EQ(table.rows[0][7], "1");
    EXPECT_EQ(table.rows[0][8], "3");

    Tournament groups = createdTournament(TournamentSystem::groupsPlayoff, 8);
    // One recorded checkout is enough for the darts results to get their heading and the fourth
    // table.
    groups.participants[2].highestCheckout = 100;
    playMatches(groups);
    // Switched only after the tournament was created and played, so the document has to translate
    // when it is built. The sport Šipky is printed as Darts, while the tournament's own name stays
    // Czech.
    AppLocale::setLanguage(AppLanguage::english);
    PdfFlow flow = standingsPdfFlow(groups);
    // The final places first (the playoff's and the range of those who did not reach it), then the groups.
    EXPECT_EQ(texts(flow), (QStringList{"Final standings", "Jarní turnaj", "Darts - 8 participants", "Group A",
                                        "Group B", "Darts additional results"}));
    const auto all = tables(flow);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].header, (QStringList{"Rank", "Player / team"}));
    QStringList labels;
    for (const QStringList& row : all[0].rows) labels << row[0];
    // The four who reached the playoff get 1., 2. and a shared 3.–4.; the other four of the eight
    // share 5.–8. Each of them has a row of their own with the same label.
    EXPECT_EQ(labels, (QStringList{"1.", "2.", "3.–4.", "3.–4.", "5.–8.", "5.–8.", "5.–8.", "5.–8."}));
    EXPECT_EQ(all[1].header, (QStringList{"#", "Player / team", "Z", "V", "R", "P", "Score", "Difference", "Points"}));
    EXPECT_EQ(all[1].fontSize, 8);
    EXPECT_EQ(all[1].rows.size(), 4u);
    EXPECT_EQ(all[2].rows.size(), 4u);
    EXPECT_EQ(all[3].header, (QStringList{"Category", "Player", "Result"}));
    EXPECT_TRUE(flow.frame.english);
}

TEST_F(StandingsPdfTest, DartsSideResultsNameTiesAndStopAtAnUndecidedBullPlace) {
    Tournament t = createdTournament(TournamentSystem::singleElimination, 5);
    // Names built from the ids make the expected lines readable: the participant at index 1 is p2,
    // at index 3 p4.
    for (auto& p : t.participants) p.name = "Hráč " + p.id;
    t.participants[1].highestCheckout = 120;
    t.participants[3].highestCheckout = 120;
    t.participants[0].highestCheckout = 80;
    t.participants[2].highestScore = 140;
    // Two participants carry the mark, p4 and p5, but the result below names just p4, the earlier
    // in the list.
    t.participants[3].firstBingo = true;
    t.participants[4].firstBingo = true;
    // Sorted, the bull scores are 5, 3, 3 and 1, and p5 has none. The first place is clear, the
    // second is shared by p2 and p3, and there the list ends: p4 with 1 gets no place while the
    // second is undecided.
    t.participants[0].bullScore = 5;
    t.participants[1].bullScore = 3;
    t.participants[2].bullScore = 3;
    t.participants[3].bullScore = 1;
    EXPECT_TRUE(dartsSideResults(t).empty()) << "not finished yet";
    playMatches(t);
    ASSERT_TRUE(t.completed);
    EXPECT_EQ(dartsSideResults(t), (std::vector<DartsSideResult>{
                                       {"Nejvyšší zavření", "Hráč p2 / Hráč p4", 120},
                                       {"Nejvyšší nához", "Hráč p3", 140},
                                       {"První bingo (180)", "Hráč p4", std::nullopt},
                                       {"1. místo – středy", "Hráč p1", 5},
                                       {"2. místo – středy", "Hráč p2 / Hráč p3", 3},
                                   }));

    // The organiser's choices settle the ties; the third place follows.
    t.statisticWinners["highestCheckout"] = "p4";
    // With p3 chosen for the second place, p2 is left with the next best score of 3 and takes the
    // third. That is why the five results grow to six.
    t.statisticWinners["bullRank2"] = "p3";
    AppLocale::setLanguage(AppLanguage::english);
    const auto decided = dartsSideResults(t);
    ASSERT_EQ(decided.size(), 6u);
    EXPECT_EQ(decided[0], (DartsSideResult{"Highest checkout", "Hráč p4", 120}));
    EXPECT_EQ(decided[4], (DartsSideResult{"2. place - bullseyes", "Hráč p3", 3}));
    EXPECT_EQ(decided[5], (DartsSideResult{"3. place - bullseyes", "Hráč p2", 3}));

    // Side results exist for darts only, and the same recorded numbers give none under another
    // sport. The sport is recognised whatever its letter case, including the accented first letter
    // of ŠIPKY.
    t.sport = "Stolní tenis";
    EXPECT_TRUE(dartsSideResults(t).empty());
    t.sport = "ŠIPKY";
    EXPECT_EQ(dartsSideResults(t).size(), 6u);
}

TEST_F(StandingsPdfTest, FileNameKeepsDiacriticsAndReplacesForbiddenCharacters) {
    Tournament t;
    t.name = "A/B: finále?";
    // The slash, the colon and the question mark each become one underscore, while á and the space
    // stay. The mark at the end of the name meets the underscore before "poradi", hence the two in
    // a row. The time is cut to minutes, so the 30 seconds do not appear.
    EXPECT_EQ(standingsPdfFileName(t, DateTime::fromParts(2025, 3, 14, 18, 5, 30)),
              "A_B_ finále__poradi_2025-03-14_18-05.pdf");
}

TEST_F(StandingsPdfTest, CharactersNoFontHasBecomeAVisibleMark) {
    // The pages are built only to get at the font the document prints with; the check is about its
    // characters, not those of a system font.
    const QFont font = PdfPages(loadPdfAssets(), {}, QPageLayout::Portrait).font(9);
    EXPECT_EQ(printableText("Čížek", font), "Čížek");
    // U+0378 is not assigned to any character, so a font is not expected to have it. It is
    // replaced one for one, which keeps the length at 3, and either of the two marks is accepted.
    const QString unassigned = printableText(QString::fromUtf8("A\u0378B"), font);
    EXPECT_EQ(unassigned.size(), 3);
    EXPECT_TRUE(unassigned[1] == QChar(0xFFFD) || unassigned[1] == QLatin1Char('?')) << unassigned.toStdString();
}

class StandingsPdfExportTest : public StandingsPdfTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(profile_.isValid());
        // The export's file name contains the current time. With the clock fixed at 18:05:30,
        // path() can name the file in advance as 18-05, even if the test runs across a minute.
        DateTime::setClock([] { return DateTime::fromParts(2025, 3, 14, 18, 5, 30); });
        window_.resize(800, 600);
        // Qt counts a widget inside a window as visible only while the window is shown, and
        // exportAndWait() waits for visibility.
        window_.show();
        tournament_ = createdTournament(TournamentSystem::roundRobin, 4);
    }
    // The clock is shared like the language, so both are put back: the clock here, the language by
    // the base class.
    void TearDown() override {
        DateTime::setClock({});
        StandingsPdfTest::TearDown();
    }

    QString folder() const { return profile_.folder(); }
    QString path() const { return QDir(folder()).filePath("Jarní turnaj_poradi_2025-03-14_18-05.pdf"); }
    // A file that cannot be opened reads as empty, so a missing PDF fails the check of its first
    // bytes.
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The export finishes on a thread of its own; its message ends it.
    void exportAndWait() {
        // The message of an earlier export may still be showing and would end the wait below
        // before the new export is done.
        Snackbar::of(&window_).hide();
        exportStandingsPdf(&window_, tournament_);
        // A timeout leaves only this helper, as ASSERT does; the calling test records the failure
        // and goes on to its own checks.
        ASSERT_TRUE(QTest::qWaitFor([this] { return Snackbar::of(&window_).isVisible(); }, 20000));
    }

    ExportProfile profile_;
    QWidget window_;
    Tournament tournament_;
};

TEST_F(StandingsPdfExportTest, WritesThePdfAndSaysWhereWithAWayToTheFolder) {
    exportAndWait();
    const QByteArray pdf = read(path());
    EXPECT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(20).toStdString();
    // The end mark is checked as well as the beginning, so a file cut off half-way does not pass.
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    // The reference is used again after the second export, which relies on one snackbar serving
    // the window throughout.
    Snackbar& message = Snackbar::of(&window_);
    EXPECT_EQ(message.kind(), Snackbar::Kind::success);
    EXPECT_EQ(message.text(), "PDF uloženo: " + QDir::toNativeSeparators(path()));
    ASSERT_NE(message.actionButton(), nullptr);
    EXPECT_EQ(message.actionButton()->text(), "Otevřít složku");

    AppLocale::setLanguage(AppLanguage::english);
    exportAndWait();
    EXPECT_EQ(message.text(), "PDF saved: " + QDir::toNativeSeparators(path()));
    EXPECT_EQ(message.actionButton()->text(), "Open folder");
    // The clock stands still, so both exports have the same name and the second replaces the
    // first. Hidden files are counted too, which would reveal a temporary file left over.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Works for every user, also one that writes into read-only folders: the
// finished file cannot take the place of a folder of the same name.
TEST_F(StandingsPdfExportTest, AFileThatCannotBeReplacedLeavesNothingBehind) {
    // Creates a folder at the very path of the PDF, with another inside it, so that it is not
    // empty and its content can be checked afterwards.
    ASSERT_TRUE(QDir().mkpath(path() + "/kept"));
    exportAndWait();
    EXPECT_EQ(Snackbar::of(&window_).kind(), Snackbar::Kind::error);
    EXPECT_TRUE(Snackbar::of(&window_).text().startsWith("PDF se nepodařilo uložit: "));
    EXPECT_TRUE(QFileInfo(path() + "/kept").isDir());
    // Lists files, folders and hidden entries: only the folder that was in the way may remain,
    // with no half-written PDF beside it.
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(path()).fileName()});
}

TEST_F(StandingsPdfExportTest, NoMessageWhenTheScreenIsGone) {
    // The screen is a child of the window, which outlives it. A message that wrongly went to the
    // window could therefore still be seen at the end.
    auto* screen = new QWidget(&window_);
    bool finished = false;
    exportStandingsPdf(screen, tournament_, [&finished] { finished = true; });
    // No events are processed between the start and this line, so the finished message cannot have
    // been delivered while the screen still existed.
    delete screen;
    // Once its thread has ended, the export's message is queued; delivering it finds no screen.
    finishBackgroundExports();
    QCoreApplication::sendPostedEvents();
    // Losing the screen does not cancel the export: the file is written, and only the message and
    // the callback are dropped.
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_FALSE(finished);
    EXPECT_FALSE(Snackbar::of(&window_).isVisible());
}

}  // namespace
}  // namespace arvelo::test
