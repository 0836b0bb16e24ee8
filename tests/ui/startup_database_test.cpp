// Start-up with a database file that cannot be opened: a file that is not a
// database is offered to be kept aside (nothing deleted) for a new one, or
// the program ends; a file or folder that may not be written is named, and
// the program opens nothing until writing is allowed; other failures are
// shown and end the program.

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "../storage/ordinary_user.h"
#include "i18n/localization.h"
#include "ui/shell/startup_database.h"
#include "ui/widgets/dialog.h"
#include "ui_fixture.h"

namespace arvelo::test {
namespace {

const QByteArray garbage = "This is a shopping list, not a database.\n";

// Root may write every file, and CI runs the tests as root: while this lives,
// files are opened with an ordinary user's rights. An ordinary user keeps
// their own.
class OrdinaryUserRights {
public:
    OrdinaryUserRights() {
        if (geteuid() != 0) return;
        const OrdinaryUser user = ordinaryUser();
        switched_ = setegid(user.gid) == 0 && seteuid(user.uid) == 0;
        EXPECT_TRUE(switched_);
    }
    ~OrdinaryUserRights() {
        if (switched_) {
            EXPECT_TRUE(seteuid(0) == 0 && setegid(0) == 0);
        }
    }
    OrdinaryUserRights(const OrdinaryUserRights&) = delete;
    OrdinaryUserRights& operator=(const OrdinaryUserRights&) = delete;

private:
    bool switched_ = false;
};

// Makes the ordinary user the owner, so that permissions apply to them.
void giveToOrdinaryUser(const QString& path) {
    if (geteuid() != 0) return;
    const OrdinaryUser user = ordinaryUser();
    ASSERT_EQ(chown(QFile::encodeName(path).constData(), user.uid, user.gid), 0) << path.toStdString();
}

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

// The database reports a damaged file by its kind, so the offer does not hang
// on the words of the message in either language.
TEST_F(StartupDatabaseTest, ADamagedFileIsRecognisedByItsKindInEitherLanguage) {
    const struct {
        AppLanguage language;
        const char* offer;
    } cases[] = {{AppLanguage::czech, "Nic se nesmaže"}, {AppLanguage::english, "Nothing is deleted"}};
    for (const auto& c : cases) {
        AppLocale::setLanguage(c.language);
        write(path_, QByteArray("SQLite format 3", 16) + QByteArray(4080, '\xff'));
        start();
        Dialog* dialog = shownDialog("damagedDatabase");
        ASSERT_NE(dialog, nullptr) << c.offer;
        EXPECT_TRUE(texts(dialog).contains(c.offer));
        dialog->findChild<QPushButton*>("quit")->click();
    }
    EXPECT_EQ(quits_, 2);
    EXPECT_FALSE(opened_.has_value());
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

class UnwritableDatabaseTest : public StartupDatabaseTest {
protected:
    void SetUp() override {
        StartupDatabaseTest::SetUp();
        AppDatabase::openAt(path_.toStdString()).setSetting(Setting::language, std::string("english"));
        giveToOrdinaryUser(folder_.path());
        giveToOrdinaryUser(path_);
    }
    void TearDown() override {
        QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        opened_.reset();
        StartupDatabaseTest::TearDown();
    }

    QStringList files() const { return QDir(folder_.path()).entryList(QDir::Files, QDir::Name); }

    static constexpr QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    static constexpr QFile::Permissions readOnlyFolder = readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
};

TEST_F(UnwritableDatabaseTest, AReadOnlyFileIsNamedAndNothingOpensUntilItCanBeWritten) {
    ASSERT_TRUE(QFile::setPermissions(path_, readOnly));
    OrdinaryUserRights rights;
    start();
    Dialog* dialog = shownDialog("unwritableDatabase");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(opened_.has_value()) << "nothing is opened read-only behind the user's back";
    EXPECT_TRUE(texts(dialog).contains("The database file cannot be written. The file is read-only"));
    EXPECT_TRUE(texts(dialog).contains(path_));
    EXPECT_EQ(files(), QStringList{"arvelo_turnaje.db"}) << "no companion file is left behind";

    ASSERT_TRUE(QFile::setPermissions(path_, readOnly | QFile::WriteOwner));
    dialog->findChild<QPushButton*>("retry")->click();
    ASSERT_TRUE(opened_.has_value());
    EXPECT_NO_THROW(opened_->setSetting(Setting::language, std::string("czech")));
    EXPECT_EQ(quits_, 0);
}

TEST_F(UnwritableDatabaseTest, AReadOnlyFolderIsNamedRatherThanTheWritableFile) {
    ASSERT_TRUE(QFile::setPermissions(folder_.path(), readOnlyFolder));
    OrdinaryUserRights rights;
    start();
    Dialog* dialog = shownDialog("unwritableDatabase");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(texts(dialog).contains("cannot be created in its folder. The folder is read-only"));
    EXPECT_FALSE(texts(dialog).contains("The file is read-only"));
    EXPECT_TRUE(texts(dialog).split('\n').contains(folder_.path()));
    dialog->findChild<QPushButton*>("quit")->click();
    EXPECT_EQ(quits_, 1);
    EXPECT_FALSE(opened_.has_value());
    EXPECT_EQ(files(), QStringList{"arvelo_turnaje.db"});
}

TEST_F(UnwritableDatabaseTest, AReadOnlyCompanionLeftBehindIsNamed) {
    write(path_ + "-wal", QByteArray());
    giveToOrdinaryUser(path_ + "-wal");
    ASSERT_TRUE(QFile::setPermissions(path_ + "-wal", readOnly));
    OrdinaryUserRights rights;
    start();
    Dialog* dialog = shownDialog("unwritableDatabase");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(texts(dialog).contains("A companion file of the database cannot be written"));
    EXPECT_TRUE(texts(dialog).split('\n').contains(path_ + "-wal"));
    EXPECT_FALSE(opened_.has_value());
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
