// Start-up with a database file that cannot be opened: a file that is not a
// database is offered to be kept aside (nothing deleted) for a new one, or
// the program ends; a file or folder that may not be written is named, and
// the program opens nothing until writing is allowed; other failures are
// shown and end the program.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>

#include "../storage/ordinary_user.h"
#include "../storage/version3_file.h"
#include "i18n/localization.h"
#include "storage/sqlite.h"
#include "ui/shell/program_channel.h"
#include "ui/shell/startup_database.h"
#include "ui/widgets/dialog.h"
#include "ui_fixture.h"

namespace arvelo::test {
namespace {

// Lacks the header that a SQLite file begins with, so it cannot be taken for a database.
const QByteArray garbage = "This is a shopping list, not a database.\n";

// Root may write every file, and CI runs the tests as root: while this lives,
// files are opened with an ordinary user's rights. An ordinary user keeps
// their own.
class OrdinaryUserRights {
public:
    OrdinaryUserRights() {
        if (geteuid() != 0) return;
        const OrdinaryUser user = ordinaryUser();
        // The group goes first: once the user is an ordinary one, the right to change the group is
        // gone. Only the effective ids change, which is what lets the destructor return to root.
        switched_ = setegid(user.gid) == 0 && seteuid(user.uid) == 0;
        EXPECT_TRUE(switched_);
    }
    ~OrdinaryUserRights() {
        if (switched_) {
            // The reverse order of the constructor: root's user id has to be back before the group
            // may be changed.
            EXPECT_TRUE(seteuid(0) == 0 && setegid(0) == 0);
        }
    }
    // A copy would switch the rights back a second time, and too early for the object still in
    // use.
    OrdinaryUserRights(const OrdinaryUserRights&) = delete;
    OrdinaryUserRights& operator=(const OrdinaryUserRights&) = delete;

private:
    // Stays false for a run that is not root, so the destructor then leaves the ids alone.
    bool switched_ = false;
};

// Makes the ordinary user the owner, so that permissions apply to them.
void giveToOrdinaryUser(const QString& path) {
    // Without root the files already belong to the user who runs the tests.
    if (geteuid() != 0) return;
    const OrdinaryUser user = ordinaryUser();
    ASSERT_EQ(chown(QFile::encodeName(path).constData(), user.uid, user.gid), 0) << path.toStdString();
}

class StartupDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Most of the tests look for English words in the dialogs.
        AppLocale::setLanguage(AppLanguage::english);
        ASSERT_TRUE(folder_.isValid());
        path_ = folder_.filePath(QStringLiteral("arvelo_turnaje.db"));
    }
    void TearDown() override {
        // A dialog left open by one test could be found by shownDialog() in the next, as it
        // searches all windows of the program by name.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<Dialog*>(window)) delete window;
        AppLocale::setLanguage(AppLanguage::czech);
    }

    // Opening for writing empties an existing file first, so the bytes given are its whole
    // content.
    void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Runs the start-up with its three outcomes made visible: the path comes from locate_ or
    // path_, a success fills opened_ and lock_, and quitting is counted. The default reads path_
    // only when called, so a test may still change it before starting.
    void start() {
        openStartupDatabase(
            locate_ ? locate_ : [this] { return path_.toStdString(); },
            [this](AppDatabase database, ProgramLock lock) {
                opened_.emplace(std::move(database));
                lock_.emplace(std::move(lock));
            },
            [this] { ++quits_; });
    }

    // Waits for a visible top-level window with this object name and returns null if none appears
    // in time. The search is repeated on each pass, since the dialog may be created only after the
    // start has returned.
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

    // Joins the labels with line breaks, so a test can split the text again and ask whether a path
    // stands in a label by itself.
    static QString texts(const QWidget* dialog) {
        QStringList all;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) all << label->text();
        return all.join(QLatin1Char('\n'));
    }

    // Declared before the database and the lock, and therefore destroyed after them: the folder is
    // removed once nothing in it is open.
    QTemporaryDir folder_;
    QString path_;
    std::optional<AppDatabase> opened_;
    std::optional<ProgramLock> lock_;
    std::function<std::string()> locate_;
    // A count rather than a flag, so quitting twice would be noticed.
    int quits_ = 0;
};

TEST_F(StartupDatabaseTest, KeepingADamagedFileAsideRenamesItWithItsCompanionsAndOpensANewDatabase) {
    write(path_, garbage);
    // SQLite keeps its write-ahead log under the database's name with -wal added. Left in place,
    // the old log would lie beside the new database.
    write(path_ + "-wal", "log");
    start();
    Dialog* dialog = shownDialog("damagedDatabase");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(opened_.has_value());
    EXPECT_TRUE(texts(dialog).contains(path_));
    EXPECT_TRUE(texts(dialog).contains("Nothing is deleted"));

    dialog->findChild<QPushButton*>("setAside")->click();
    ASSERT_TRUE(opened_.has_value());
    // The new database takes over the old path, so the next start finds it without further
    // questions.
    EXPECT_EQ(opened_->path(), path_.toStdString());
    EXPECT_EQ(quits_, 0);
    // Sorted by name, which puts the .db file before the one ending in .db-wal; the checks by
    // index depend on it.
    const QStringList kept = QDir(folder_.path()).entryList({"arvelo_turnaje_damaged_*"}, QDir::Files, QDir::Name);
    ASSERT_EQ(kept.size(), 2) << kept.join(", ").toStdString();
    EXPECT_TRUE(kept[0].endsWith(".db"));
    EXPECT_EQ(kept[1], kept[0] + "-wal");
    QFile old(folder_.filePath(kept[0]));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), garbage);
    // Reading the players needs the tables, so this shows that the new database was set up and not
    // just created.
    EXPECT_NO_THROW(opened_->players());
}

TEST_F(StartupDatabaseTest, ADatabaseDamagedInsideIsOfferedToBeKeptAsideToo) {
    // The length of 16 includes the zero that ends the string, which completes the SQLite header
    // text. With 4080 bytes of 0xff the file has 4096 bytes: it begins like a database, but the
    // rest is unusable.
    write(path_, QByteArray("SQLite format 3", 16) + QByteArray(4080, '\xff'));
    start();
    Dialog* dialog = shownDialog("damagedDatabase");
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QPushButton*>("setAside")->click();
    ASSERT_TRUE(opened_.has_value());
    EXPECT_EQ(QDir(folder_.path()).entryList({"arvelo_turnaje_damaged_*.db"}, QDir::Files).size(), 1);
}

// Marked version 4 but laid out as version 3: it would open and fail later,
// in the middle of a tournament.
TEST_F(StartupDatabaseTest, AFileThatLacksWhatItsVersionHasIsOfferedToBeKeptAside) {
    {
        // The block closes this connection before the start-up opens the same file.
        Version3File old(path_.toStdString());
        old.connection().exec("PRAGMA user_version = 4");
    }
    start();
    Dialog* dialog = shownDialog("damagedDatabase");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(opened_.has_value());
    dialog->findChild<QPushButton*>("setAside")->click();
    ASSERT_TRUE(opened_.has_value());
    EXPECT_NO_THROW(opened_->tournaments(10));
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
        // Written anew in each round, so both languages meet the same damage.
        write(path_, QByteArray("SQLite format 3", 16) + QByteArray(4080, '\xff'));
        start();
        Dialog* dialog = shownDialog("damagedDatabase");
        ASSERT_NE(dialog, nullptr) << c.offer;
        EXPECT_TRUE(texts(dialog).contains(c.offer));
        dialog->findChild<QPushButton*>("quit")->click();
    }
    // One quit from each round, and neither round opened a database.
    EXPECT_EQ(quits_, 2);
    EXPECT_FALSE(opened_.has_value());
}

TEST_F(StartupDatabaseTest, QuittingLeavesTheDamagedFileAsItWas) {
    write(path_, garbage);
    start();
    Dialog* dialog = shownDialog("damagedDatabase");
    ASSERT_NE(dialog, nullptr);
    // Escape counts as quitting, not as agreeing to the rename.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_EQ(quits_, 1);
    EXPECT_FALSE(opened_.has_value());
    // The folder holds the one file under its old name: nothing was renamed, and no companion was
    // created by the attempt to open it.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{"arvelo_turnaje.db"});
}

TEST_F(StartupDatabaseTest, AFileThatCannotBeRenamedStaysAndTheDialogSaysWhy) {
    write(path_, garbage);
    start();
    Dialog* dialog = shownDialog("damagedDatabase");
    ASSERT_NE(dialog, nullptr);
    // The set-aside name is taken by a folder: the rename must fail and change nothing.
    const QString planned = dialog->findChildren<QLabel*>("databasePath").last()->text();
    // The dialog shows the new name before the button is pressed, and the rename uses that same
    // name. Taking it from the label lets the test block exactly this target.
    ASSERT_TRUE(QDir(folder_.path()).mkdir(planned));
    dialog->findChild<QPushButton*>("setAside")->click();
    EXPECT_FALSE(opened_.has_value());
    // The dialog stays open with the reason, so the user can still try again or quit.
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
        // Creates a complete database while writing is still allowed, and closes it at the end of
        // the statement. What the tests meet later is a permission problem and not a damaged file.
        AppDatabase::openAt(path_.toStdString()).setSetting(Setting::language, std::string("english"));
        giveToOrdinaryUser(folder_.path());
        giveToOrdinaryUser(path_);
    }
    void TearDown() override {
        // Without write permission on the folder its content could not be deleted, and the
        // temporary folder would stay behind.
        QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        opened_.reset();
        StartupDatabaseTest::TearDown();
    }

    QStringList files() const { return QDir(folder_.path()).entryList(QDir::Files, QDir::Name); }

    static constexpr QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    // The execute bits let a user enter the folder. Without them the database could not even be
    // reached, which would be a different failure from a folder that is read-only.
    static constexpr QFile::Permissions readOnlyFolder = readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
};

TEST_F(UnwritableDatabaseTest, AReadOnlyFileIsNamedAndNothingOpensUntilItCanBeWritten) {
    ASSERT_TRUE(QFile::setPermissions(path_, readOnly));
    // Lives until the end of the test body, so TearDown() runs with the original rights again.
    OrdinaryUserRights rights;
    start();
    Dialog* dialog = shownDialog("unwritableDatabase");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(opened_.has_value()) << "nothing is opened read-only behind the user's back";
    EXPECT_TRUE(texts(dialog).contains("The database file cannot be written. The file is read-only"));
    EXPECT_TRUE(texts(dialog).contains(path_));
    EXPECT_EQ(files(), QStringList{"arvelo_turnaje.db"}) << "no companion file is left behind";

    // Works with the ordinary user's rights, because SetUp() made that user the owner of the file.
    ASSERT_TRUE(QFile::setPermissions(path_, readOnly | QFile::WriteOwner));
    // The retry button goes on with the same start, so no second call of start() is needed.
    dialog->findChild<QPushButton*>("retry")->click();
    ASSERT_TRUE(opened_.has_value());
    EXPECT_NO_THROW(opened_->setSetting(Setting::language, std::string("czech")));
    EXPECT_EQ(quits_, 0);
}

TEST_F(UnwritableDatabaseTest, AReadOnlyFolderIsNamedRatherThanTheWritableFile) {
    // The file itself stays writable. It is the companion files that SQLite creates beside it that
    // the folder does not allow.
    ASSERT_TRUE(QFile::setPermissions(folder_.path(), readOnlyFolder));
    OrdinaryUserRights rights;
    start();
    Dialog* dialog = shownDialog("unwritableDatabase");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(texts(dialog).contains("cannot be created in its folder. The folder is read-only"));
    EXPECT_FALSE(texts(dialog).contains("The file is read-only"));
    // Compared line by line, as the file's path begins with the folder's and would satisfy a plain
    // search of the text.
    EXPECT_TRUE(texts(dialog).split('\n').contains(folder_.path()));
    dialog->findChild<QPushButton*>("quit")->click();
    EXPECT_EQ(quits_, 1);
    EXPECT_FALSE(opened_.has_value());
    EXPECT_EQ(files(), QStringList{"arvelo_turnaje.db"});
}

TEST_F(UnwritableDatabaseTest, AReadOnlyCompanionLeftBehindIsNamed) {
    // The database and its folder can both be written here; the leftover log alone stands in the
    // way.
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

// Causes the organiser can put right: each is named with the file or folder,
// nothing is left behind, and trying again once it is put right starts.
class StartupCauseTest : public StartupDatabaseTest {
protected:
    void SetUp() override {
        StartupDatabaseTest::SetUp();
        giveToOrdinaryUser(folder_.path());
    }
    void TearDown() override {
        // The database and the lock are let go before the base class cleans up and the folder is
        // removed.
        opened_.reset();
        lock_.reset();
        StartupDatabaseTest::TearDown();
    }

    // Starts, checks the question, puts the cause right and tries again.
    void expectRetryAfter(const QString& cause, const QString& named, const std::function<void()>& putRight) {
        start();
        Dialog* dialog = shownDialog("databaseRetry");
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(opened_.has_value());
        EXPECT_TRUE(texts(dialog).contains(cause)) << texts(dialog).toStdString();
        EXPECT_TRUE(texts(dialog).split('\n').contains(named)) << texts(dialog).toStdString();
        EXPECT_NE(dialog->findChild<QPushButton*>("quit"), nullptr);
        // Searches the folder of path_, which two of the tests move away from folder_. A folder
        // that does not exist gives an empty list as well.
        EXPECT_EQ(QDir(QFileInfo(path_).path()).entryList({"*-wal", "*-shm", "*-journal", "*-lock"}, QDir::Files),
                  QStringList())
            << "no companion file is left behind";
        putRight();
        dialog->findChild<QPushButton*>("retry")->click();
        ASSERT_TRUE(opened_.has_value());
        EXPECT_NO_THROW(opened_->setSetting(Setting::language, std::string("czech")));
        EXPECT_EQ(quits_, 0);
    }
};

TEST_F(StartupCauseTest, AFolderWhereTheFileShouldBeIsNamed) {
    ASSERT_TRUE(QDir(folder_.path()).mkdir("arvelo_turnaje.db"));
    OrdinaryUserRights rights;
    // Removing an entry needs write permission on the folder around it, which the ordinary user
    // has as its owner.
    expectRetryAfter("There is a folder where the database file should be", path_,
                     [this] { ASSERT_TRUE(QDir(folder_.path()).rmdir("arvelo_turnaje.db")); });
}

TEST_F(StartupCauseTest, AReadOnlyFolderInWhichTheDataFolderCannotBeMadeIsNamed) {
    const QString appData = folder_.filePath("appdata");
    ASSERT_TRUE(QDir(folder_.path()).mkdir("appdata"));
    giveToOrdinaryUser(appData);
    // Reading and entering are allowed and writing is not, so the folders below it cannot be
    // created.
    ASSERT_TRUE(QFile::setPermissions(appData, QFile::ReadOwner | QFile::ExeOwner));
    const QByteArray saved = qgetenv("APPDATA");
    qputenv("APPDATA", appData.toUtf8());
    // Uses the program's own way of finding its file, which follows APPDATA. path_ is set to the
    // same place for the checks of the helper.
    locate_ = &AppDatabase::defaultPath;
    path_ = appData + "/ARVELO/Turnaje/arvelo_turnaje.db";
    {
        OrdinaryUserRights rights;
        expectRetryAfter(
            "The database folder cannot be created. The folder it belongs in is read-only", appData + "/ARVELO/Turnaje",
            [&] {
                ASSERT_TRUE(QFile::setPermissions(appData, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            });
    }
    qputenv("APPDATA", saved);
}

// A small file system of its own, filled up; only root may mount one.
TEST_F(StartupCauseTest, AFullDiskIsNamedAndNothingIsLeftOnIt) {
    const QString disk = folder_.filePath("disk");
    ASSERT_TRUE(QDir(folder_.path()).mkdir("disk"));
    // Where mounting is refused, the test is skipped rather than failed.
    if (mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "no right to mount a small file system here";
    struct Unmount {
        QByteArray at;
        // Runs however the test is left, also after a failed ASSERT. MNT_DETACH takes the file
        // system out of the folder tree at once, even if a file on it is still in use.
        ~Unmount() { umount2(at.constData(), MNT_DETACH); }
    } unmount{QFile::encodeName(disk)};
    // Filled to the last block, then a little room is given back: enough for
    // a database file, not for its companions.
    const int fill = ::open(QFile::encodeName(disk + "/fill").constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fill, 0);
    const std::string block(4096, 'x');
    off_t size = 0;
    // Writes blocks of 4096 bytes until one no longer fits, and adds up what was really written,
    // since the last write may be a partial one.
    for (ssize_t wrote = 0; (wrote = ::write(fill, block.data(), block.size())) > 0;) size += wrote;
    // Shortening the file by 16 * 1024 bytes frees four blocks of 4096.
    ASSERT_EQ(ftruncate(fill, size - 16 * 1024), 0);
    close(fill);
    path_ = disk + "/arvelo_turnaje.db";

    expectRetryAfter("There is not enough space on the disk to open or create the database", disk, [&] {
        // Checked before the room is made: the failed start has removed whatever it had begun to
        // write.
        EXPECT_EQ(QDir(disk).entryList(QDir::Files), QStringList{"fill"});
        ASSERT_TRUE(QFile::remove(disk + "/fill"));
    });
    // Closed here because unmount is destroyed at the end of the body, before TearDown() would
    // close them.
    opened_.reset();
    lock_.reset();
}

// The other copy of the program is another process that holds the lock.
TEST_F(StartupDatabaseTest, ASecondStartIsRefusedWithoutOpeningTheFileAndAKilledFirstNeverBlocks) {
    // The pipe tells the parent when the child has the lock, so the second start cannot come too
    // early.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        const ProgramLock held = ProgramLock::acquire(path_.toStdString());
        const char state = held.state() == ProgramLock::State::held ? 'y' : 'n';
        // _exit ends the child without running the destructors and exit handlers it inherited from
        // the test program.
        if (::write(fds[1], &state, 1) != 1) _exit(3);
        // Keeps the process, and with it the lock, alive until it is killed.
        for (;;) pause();
    }
    // With the parent's writing end closed, read() returns 0 if the child dies without an answer,
    // instead of waiting for ever.
    close(fds[1]);
    char state = 0;
    ASSERT_EQ(read(fds[0], &state, 1), 1);
    close(fds[0]);
    ASSERT_EQ(state, 'y');

    start();
    Dialog* dialog = shownDialog("alreadyRunning");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(texts(dialog).contains("ARVELO Turnaje is already running"));
    EXPECT_TRUE(texts(dialog).split('\n').contains(path_));
    EXPECT_FALSE(opened_.has_value());
    // The lock is asked for before the database is touched, so a refused start leaves no trace.
    EXPECT_FALSE(QFile::exists(path_)) << "the file is not even created";
    dialog->findChild<QPushButton*>("quit")->click();
    EXPECT_EQ(quits_, 1);

    // SIGKILL cannot be caught, so the child gets no chance to release the lock itself.
    kill(first, SIGKILL);
    // Waits until the process has really ended; a start before that could still find the lock
    // held.
    waitpid(first, nullptr, 0);
    start();
    EXPECT_TRUE(opened_.has_value());
    EXPECT_EQ(lock_->state(), ProgramLock::State::held);
}

TEST(SecondStart, BringsTheRunningProgramsWindowToTheFront) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("arvelo_turnaje.db").toStdString();
    QWidget window;
    // Both sides are given the same database path, and that is how the second start finds the
    // running program.
    answerSecondStarts(path, &window);
    window.showMinimized();
    // The window has to be minimized first, or the last check could pass before the request had
    // any effect.
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.isMinimized(); }));
    QObject caller;
    askRunningProgramToShow(path, &caller);
    EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.isMinimized() && window.isVisible(); }));
}

TEST_F(StartupDatabaseTest, OtherFailuresAreShownAndEndTheProgram) {
    // A newer program's file that this one cannot use: nothing to put right here.
    {
        AppDatabase::openAt(path_.toStdString());
        // A plain connection is used for the changes, as it runs the statements as they are. The
        // version 99 marks a newer program, and the dropped table makes the file one that this
        // program cannot work with.
        auto raw = sqlite::Connection::open(path_.toStdString());
        raw.exec("DROP TABLE app_drafts; PRAGMA user_version = 99");
    }
    start();
    Dialog* dialog = shownDialog("databaseFailure");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(texts(dialog).contains("newer version"));
    // No retry button is offered, because trying again would meet the same file; quitting is the
    // way out.
    EXPECT_EQ(dialog->findChild<QPushButton*>("retry"), nullptr);
    dialog->findChild<QPushButton*>("quit")->click();
    EXPECT_EQ(quits_, 1);
    EXPECT_FALSE(opened_.has_value());
}

}  // namespace
}  // namespace arvelo::test
