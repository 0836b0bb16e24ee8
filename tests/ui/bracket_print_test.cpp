// The bracket on paper: landscape A4 pages, one when the cards stay readable,
// else a grid of pages; as a PDF in the export folder and through the print
// dialog. The PDFs' pages land as PNG in the build folder (pdf-pictures/).

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "export_profile.h"
#include "i18n/localization.h"
#include "pdf_fixture.h"
#include "ui/export/bracket_print.h"
#include "ui/widgets/snackbar.h"

namespace arvelo::test {
namespace {

// Exports brackets to PDF and reads the files back with the poppler tools, so page count, page
// size and text are judged from the finished document. A test creates a tournament, plays part of
// it, gets the file's path from exported() and hands that path to pages(), picture() or poppler().
// The clock and the language are shared by the whole program, so SetUp() fixes the time before
// each test and TearDown() gives both back, even after a failed check.
class BracketPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes googletest skip the test body, so nothing is exported with an
        // unusable profile.
        ASSERT_TRUE(profile_.isValid());
        // The file name carries this time without its seconds: 2025-03-14_18-05.
        DateTime::setClock([] { return DateTime::fromParts(2025, 3, 14, 18, 5, 30); });
        window_.resize(800, 600);
        window_.show();
    }
    void TearDown() override {
        DateTime::setClock({});
        AppLocale::setLanguage(AppLanguage::czech);
    }

    // The exported file's path, from the message.
    QString exported(const Tournament& t) {
        // The message is read straight after this call, with no event loop in between, so the
        // export must be finished when it returns.
        exportBracketPdf(&window_, t);
        const QString message = Snackbar::of(&window_).text();
        EXPECT_EQ(Snackbar::of(&window_).kind(), Snackbar::Kind::success) << message.toStdString();
        // Everything after the first ": " is the path. A drive's colon has no space behind it and
        // does not split: "Saved: C:\a\b.pdf" gives "C:/a/b.pdf". Forward slashes let the tests
        // compare paths alike on each platform.
        return QDir::fromNativeSeparators(message.section(QStringLiteral(": "), 1));
    }
    static int pages(const QString& pdf) {
        const auto match = QRegularExpression(R"(Pages:\s+(\d+))").match(poppler("pdfinfo", {pdf}));
        // Without a page count in the output the result is -1, which fails both the checks for one
        // page and those for more than one.
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }
    static void picture(const QString& pdf, const QString& name, int page = 1) {
        const QString folder = QCoreApplication::applicationDirPath() + "/../pdf-pictures";
        QDir().mkpath(folder);
        // The same number as first and last page picks out one page, and -singlefile keeps
        // pdftoppm from adding a page number to the name. At 100 dpi a landscape A4 page is about
        // 1169 pixels wide (841.89 / 72 × 100).
        poppler("pdftoppm", {"-png", "-r", "100", "-f", QString::number(page), "-l", QString::number(page),
                             "-singlefile", pdf, folder + "/" + name});
    }

    // Declared before the window, so it is set up first and destroyed last.
    ExportProfile profile_;
    QWidget window_;
};

TEST_F(BracketPrintTest, ALargeDoubleEliminationSpreadsOverLandscapePagesWithEveryName) {
    Tournament t = createdTournament(TournamentSystem::doubleElimination, 64);
    playMatches(t, 40);
    const QString pdf = exported(t);
    // Only the end of the path is compared, since the folder above Documents belongs to the
    // profile.
    EXPECT_TRUE(pdf.endsWith("/Documents/ARVELO Turnaje/Export/Jarní turnaj_pavouk_2025-03-14_18-05.pdf"))
        << pdf.toStdString();
    const QString info = poppler("pdfinfo", {pdf});
    // In points, 297 mm is 841.89 and 210 mm is 595.28; the width coming first makes the page
    // landscape.
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Page size:\s+841.89 x 595.28 pts \(A4\))"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Title:\s+Pavouk - Jarní turnaj\n)"))) << info.toStdString();
    const int count = pages(pdf);
    EXPECT_GT(count, 1);
    const QString words = poppler("pdftotext", {pdf, "-"});
    // The lookahead refuses a digit after the name, otherwise "Hráč 6" would count as found
    // wherever "Hráč 64" is printed.
    for (const Participant& p : t.participants)
        EXPECT_TRUE(words.contains(
            QRegularExpression(QRegularExpression::escape(QString::fromStdString(p.name)) + R"((?!\d))")))
            << p.name;
    // The total printed on the sheet must agree with the number of pages pdfinfo counts in the
    // file.
    EXPECT_TRUE(words.contains("Strana 1 / " + QString::number(count)));
    EXPECT_TRUE(words.contains("B1")) << "the page grid is marked at the edges";
    picture(pdf, "bracket-double-64", 1);
    picture(pdf, "bracket-double-64-p2", 2);
}

TEST_F(BracketPrintTest, ASmallBracketFitsOnePageAndTablesArePrintedForRoundRobin) {
    Tournament eight = createdTournament(TournamentSystem::singleElimination, 8);
    playMatches(eight, 5);
    AppLocale::setLanguage(AppLanguage::english);
    const QString pdf = exported(eight);
    EXPECT_EQ(pages(pdf), 1);
    const QString words = poppler("pdftotext", {pdf, "-"});
    EXPECT_TRUE(words.contains("Page 1 / 1"));
    // A single page has no neighbours to be joined to, so even the first grid mark must be absent.
    EXPECT_FALSE(words.contains("A1"));
    picture(pdf, "bracket-single-8-en");

    Tournament table = createdTournament(TournamentSystem::roundRobin, 6);
    playMatches(table, 7);
    AppLocale::setLanguage(AppLanguage::czech);
    const QString tablePdf = exported(table);
    EXPECT_EQ(pages(tablePdf), 1);
    EXPECT_TRUE(poppler("pdftotext", {tablePdf, "-"}).contains("Hráč / tým"));
    picture(tablePdf, "bracket-roundrobin-6");

    // Groups print their playoff's bracket once it exists, without the group matches.
    Tournament groups = createdTournament(TournamentSystem::groupsPlayoff, 12);
    playMatches(groups);
    const QString groupsPdf = exported(groups);
    EXPECT_EQ(pages(groupsPdf), 1);
    EXPECT_FALSE(poppler("pdftotext", {groupsPdf, "-"}).contains("Skupina"));
    picture(groupsPdf, "bracket-groups-12");
}

// Every sheet says which tournament it belongs to: name, sport and date, in
// the language of the program; a sheet of tables too.
TEST_F(BracketPrintTest, EverySheetNamesTheTournamentItsSportAndDate) {
    Tournament t = createdTournament(TournamentSystem::doubleElimination, 64);
    // Replaces the fixture's name by one whose Czech letters must survive both the drawing and the
    // text extraction.
    t.name = "Velká cena Žďáru";
    playMatches(t, 10);
    const QString pdf = exported(t);
    const int count = pages(pdf);
    // Stops the test here because the loop below would check nothing with a count of -1, and a
    // single page would not show that the heading is repeated.
    ASSERT_GT(count, 1);
    for (int page = 1; page <= count; ++page) {
        // In the order drawn: a card at the heading's height may not split it.
        const QString words =
            poppler("pdftotext", {"-raw", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
        EXPECT_TRUE(words.contains(QRegularExpression(R"(Velká cena Žďáru\s+•\s+Šipky\s+•\s+14\. 3\. 2025)")))
            << page << ": " << words.left(300).toStdString();
    }

    Tournament eight = createdTournament(TournamentSystem::singleElimination, 8);
    AppLocale::setLanguage(AppLanguage::english);
    const QString english = poppler("pdftotext", {exported(eight), "-"});
    EXPECT_TRUE(english.contains(QRegularExpression(R"(Jarní turnaj\s+•\s+Darts\s+•\s+14\. 3\. 2025)")))
        << english.left(300).toStdString();

    AppLocale::setLanguage(AppLanguage::czech);
    const QString table = poppler("pdftotext", {exported(createdTournament(TournamentSystem::roundRobin, 5)), "-"});
    // On a sheet of tables only white space stands between name and sport, where a bracket's
    // heading has a bullet.
    EXPECT_TRUE(table.contains(QRegularExpression(R"(Jarní turnaj\s+Šipky\s+•\s+14\. 3\. 2025)")))
        << table.left(300).toStdString();
}

TEST_F(BracketPrintTest, ThePrintDialogPrintsTheSamePages) {
    Tournament t = createdTournament(TournamentSystem::singleElimination, 8);
    // The call returns while the dialog is still open, so the test can find it as a child of the
    // window.
    printBracket(&window_, t);
    auto* dialog = window_.findChild<QPrintDialog*>("printBracketDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Tisk pavouka");
    const QString pdf = profile_.filePath("printed.pdf");
    dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog->printer()->setOutputFileName(pdf);
    // Emitting the signal takes the place of pressing Print. The printer has to be turned to the
    // PDF file before this, as the pages go to whatever output it has when the signal arrives.
    emit dialog->accepted();
    dialog->close();
    EXPECT_EQ(pages(pdf), 1);
    EXPECT_TRUE(poppler("pdftotext", {pdf, "-"}).contains("Hráč 8"));
}

}  // namespace
}  // namespace arvelo::test
