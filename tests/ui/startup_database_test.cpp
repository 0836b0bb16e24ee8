// Start-up with a database file that cannot be opened: a file that is not a
// database is offered to be kept aside (nothing deleted) for a new one, or
// the program ends; other failures are shown and end the program.

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "i18n/localization.h"
#include "ui/app/startup_database.h"
#include "ui/widgets/dialog.h"
#include "ui_fixture.h"

namespace arvelo::test {
namespace {

const QByteArray garbage = "This is a shopping list, not a database.\n";

class StartupDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppLocale::setLanguage(AppLanguage::english);
        ASSERT_TRUE(folder_.isValid());
        path_ = folder_.filePath(QStringLiteral("arvelo_turnaje.db"));
    }
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<Dialog*>(window)) delete window;
        AppLocale::setLanguage(AppLanguage::czech);
    }

    void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void start() {
        openStartupDatabase([this] { return path_.toStdString(); },
                            [this](AppDatabase database) { opened_.emplace(std::move(database)); },
                            [this] { ++quits_; });
    }

    static Dialog* shownDialog(const char* name) {
        Dialog* found = nullptr;
        // A dialog that never appears is reported by the caller's check of the result.
        (void)QTest::qWaitFor([&found, name] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->objectName() == QLatin1String(name) && window->isVisible())
                    found = qobject_cast<Dialog*>(window);
            return found != nullptr;
        });
        return found;
    }

    static QString texts(const QWidget* dialog) {
        QStringList all;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) all << label->text();
        return all.join(QLatin1Char('\n'));
    }

    QTemporaryDir folder_;
    QString path_;
    std::optional<AppDatabase> opened_;
    int quits_ = 0;
};

TEST_F(StartupDatabaseTest, KeepingADamagedFileAsideRenamesItWithItsCompanionsAndOpensANewDatabase) {
    write(path_, garbage);
    write(path_ + "-wal", "log");
    start();
    Dialog* dialog = shownDialog("damagedDatabase");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(opened_.has_value());
    EXPECT_TRUE(texts(dialog).contains(path_));
    EXPECT_TRUE(texts(dialog).contains("Nothing is deleted"));

    dialog->findChild<QPushButton*>("setAside")->click();
    ASSERT_TRUE(opened_.has_value());
    EXPECT_EQ(opened_->path(), path_.toStdString());
    EXPECT_EQ(quits_, 0);
    const QStringList kept = QDir(folder_.path()).entryList({"arvelo_turnaje_damaged_*"}, QDir::Files, QDir::Name);
    ASSERT_EQ(kept.size(), 2) << kept.join(", ").toStdString();
    EXPECT_TRUE(kept[0].endsWith(".db"));
    EXPECT_EQ(kept[1], kept[0] + "-wal");
    QFile old(folder_.filePath(kept[0]));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), garbage);
    EXPECT_NO_THROW(opened_->players());
}

TEST_F(StartupDatabaseTest, ADatabaseDamagedInsideIsOfferedToBeKeptAsideToo) {
    write(path_, QByteArray("SQLite format 3", 16) + QByteArray(4080, '\xff'));
    start();
    Dialog* dialog = shownDialog("damagedDatabase");
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QPushButton*>("setAside")->click();
    ASSERT_TRUE(opened_.has_value());
    EXPECT_EQ(QDir(folder_.path()).entryList({"arvelo_turnaje_damaged_*.db"}, QDir::Files).size(), 1);
}

TEST_F(StartupDatabaseTest, QuittingLeavesTheDamagedFileAsItWas) {
    write(path_, garbage);
    start();
    Dialog* dialog = shownDialog("damagedDatabase");
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_EQ(quits_, 1);
    EXPECT_FALSE(opened_.has_value());
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{"arvelo_turnaje.db"});
}

TEST_F(StartupDatabaseTest, AFileThatCannotBeRenamedStaysAndTheDialogSaysWhy) {
    write(path_, garbage);
    start();
    Dialog* dialog = shownDialog("damagedDatabase");
    ASSERT_NE(dialog, nullptr);
    // The set-aside name is taken by a folder: the rename must fail and change nothing.
    const QString planned = dialog->findChildren<QLabel*>("databasePath").last()->text();
    ASSERT_TRUE(QDir(folder_.path()).mkdir(planned));
    dialog->findChild<QPushButton*>("setAside")->click();
    EXPECT_FALSE(opened_.has_value());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->findChild<QLabel*>("setAsideFailure")->isVisible());
    QFile file(path_);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), garbage);
}

TEST_F(StartupDatabaseTest, OtherFailuresAreShownAndEndTheProgram) {
    // A folder where the file should be: not a damaged file, so nothing to keep aside.
    ASSERT_TRUE(QDir(folder_.path()).mkdir("arvelo_turnaje.db"));
    start();
    Dialog* dialog = shownDialog("databaseFailure");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(texts(dialog).isEmpty());
    dialog->findChild<QPushButton*>("quit")->click();
    EXPECT_EQ(quits_, 1);
    EXPECT_FALSE(opened_.has_value());
}

}  // namespace
}  // namespace arvelo::test
