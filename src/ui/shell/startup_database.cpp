/*
 * Takes the start-up from finding the database path to handing over an open database, or to
 * quitting. Control runs from begin, which locates the file, to openAt, which takes the lock,
 * checks the file, upgrades it and opens it. Where that cannot go on, a dialog is opened without
 * blocking and the function returns; the dialog's buttons later call begin or openAt again, or
 * quit. The callbacks travel through all of this in one shared Startup, which each waiting dialog
 * keeps alive.
 */
#include "ui/shell/startup_database.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "i18n/localization.h"
#include "storage/write_access.h"
#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/shell/damaged_file.h"
#include "ui/shell/program_channel.h"
#include "ui/shell/startup_upgrade.h"
#include "ui/widgets/dialog.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {

constexpr int textWidth = 480;
constexpr const char* failureTitle = "Databázi nelze otevřít";

// What every step of the start-up needs, shared by the dialogs that start it again.
struct Startup {
    // Called again at every retry, so it must bear being run more than once.
    std::function<std::string()> locate;
    std::function<void(AppDatabase, ProgramLock)> ready;
    std::function<void()> quit;
    // May be empty and is tested before the call; the other three are called without a test.
    std::function<void()> yieldForeground;
};
using StartupPtr = std::shared_ptr<const Startup>;

// Declared ahead because the dialogs below start these steps again from their buttons.
void begin(const StartupPtr& startup);
void openAt(const StartupPtr& startup, const std::string& path, bool mayOfferSetAside);

// A file that does not even begin like a database. It is recognised before the
// database library opens it, which could remove a companion file it finds
// unusable.
bool isNoDatabase(const QString& path) {
    // A missing, unreadable or empty file answers false and goes on to the real opening, which
    // reports its own failure. SQLite takes an empty file for a new database.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0) return false;
    // The header is 15 characters and a closing zero byte, hence the explicit length of 16. A
    // shorter file, say of 5 bytes, yields only those 5 and so counts as no database.
    return file.read(16) != QByteArray("SQLite format 3", 16);
}

QLabel* fileName(const QString& path) {
    auto* label = new QLabel(path);
    // Plain text, so that a path holding characters such as < is not taken for markup.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QStringLiteral("databasePath"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

TrLabel* text(std::string czech, const char* name) {
    auto* label = paragraph(std::move(czech));
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumWidth(textWidth);
    return label;
}

// The question comes before the main window, whose first frame would load the fonts.
Dialog* startupDialog(const char* name, const char* title = failureTitle) {
    theme::loadFonts(*qApp);
    auto* dialog = new Dialog(nullptr, title);
    dialog->setObjectName(QString::fromLatin1(name));
    // The dialog has no parent to delete it, so it must delete itself once it is closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

// The quit callback hangs on rejected, not on the button, so Escape and closing the window end the
// program as well. Buttons that go on must call accept, which does not emit rejected.
QPushButton* quitButton(Dialog* dialog, const StartupPtr& startup, bool isDefault = false) {
    QPushButton* quit = dialog->addAction("Ukončit", isDefault);
    quit->setObjectName(QStringLiteral("quit"));
    QObject::connect(quit, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(dialog, &QDialog::rejected, dialog, [startup] { startup->quit(); });
    return quit;
}

void showFailure(const ErrorValue& failure, const StartupPtr& startup) {
    Dialog* dialog = startupDialog("databaseFailure");
    auto* label = new QLabel(qs(errorText(failure)));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setMinimumWidth(textWidth);
    dialog->body()->addWidget(label);
    quitButton(dialog, startup, true);
    dialog->open();
}

// Two copies on one file would each store their own state of a tournament
// over the other's, so the second one ends.
void showAlreadyRunning(const std::string& path, const StartupPtr& startup) {
    Dialog* dialog = startupDialog("alreadyRunning", "Program už běží");
    dialog->body()->addWidget(text("ARVELO Turnaje už běží a používá tento soubor databáze:", "runningText"));
    dialog->body()->addWidget(fileName(qs(path)));
    dialog->body()->addSpacing(8);
    dialog->body()->addWidget(
        text("Pokračujte v jeho okně, které se má objevit v popředí; pokud ho nevidíte, najdete ho na hlavním "
             "panelu. Dvě spuštěné kopie by si navzájem přepisovaly výsledky, proto se toto spuštění ukončí.",
             "runningAdvice"));
    quitButton(dialog, startup, true);
    // Must come before the request: the running copy raises its window as soon as the connection
    // reaches it.
    if (startup->yieldForeground) startup->yieldForeground();
    // The dialog owns the call, so closing it early also drops a connection still under way.
    askRunningProgramToShow(path, dialog);
    dialog->open();
}

void offerSetAside(const StartupPtr& startup, const std::string& path) {
    const QString file = qs(path);
    // The name is fixed when the question is built, so the file gets the name the user was shown.
    // Asked at 18:30:05 and answered at 18:34, it still ends in 18-30-05.
    const QString aside = setAsideName(file, QDateTime::currentDateTime());

    Dialog* dialog = startupDialog("damagedDatabase");
    dialog->body()->addWidget(text("Soubor databáze je poškozený nebo to není databáze:", "damagedText"));
    dialog->body()->addWidget(fileName(file));
    dialog->body()->addSpacing(8);
    dialog->body()->addWidget(
        text("Poškozený soubor můžete odložit stranou a začít s novou prázdnou databází, nebo "
             "program ukončit. Nic se nesmaže, soubor se jen přejmenuje na:",
             "setAsideText"));
    dialog->body()->addWidget(fileName(QFileInfo(aside).fileName()));
    auto* failure = text("Soubor nelze přejmenovat. Zavřete programy, které ho mohou používat, a zkuste to znovu.",
                         "setAsideFailure");
    failure->setProperty("error", true);
    // Shown only after a failed rename; the dialog then stays open and the same button can be
    // pressed again.
    failure->hide();
    dialog->body()->addWidget(failure);

    quitButton(dialog, startup);
    QPushButton* keep = dialog->addAction("Odložit soubor a začít s novou databází", true);
    keep->setObjectName(QStringLiteral("setAside"));
    // Everything is captured by copy, as this function has long returned when the button is
    // pressed.
    QObject::connect(keep, &QPushButton::clicked, dialog, [=] {
        if (!setAside(file, aside)) {
            failure->show();
            return;
        }
        dialog->accept();
        // With false, the same question cannot come a second time: if the new file is reported as
        // damaged too, the failure is shown and the program ends. The lock is taken afresh, so a
        // copy started in the meantime is still noticed.
        openAt(startup, path, false);
    });
    dialog->open();
}

// Nothing is opened read-only or half-way behind the user's back: every save
// would fail after the typing was done. Once the cause is put right, trying
// again starts from the beginning.
void offerRetry(const StartupPtr& startup, const char* name, std::string cause, const std::string& namedPath,
                std::string remedy) {
    Dialog* dialog = startupDialog(name);
    dialog->body()->addWidget(text(std::move(cause), "causeText"));
    dialog->body()->addWidget(fileName(qs(namedPath)));
    dialog->body()->addSpacing(8);
    dialog->body()->addWidget(text(std::move(remedy), "retryText"));

    quitButton(dialog, startup);
    QPushButton* retry = dialog->addAction("Zkusit znovu", true);
    retry->setObjectName(QStringLiteral("retry"));
    QObject::connect(retry, &QPushButton::clicked, dialog, [=] {
        dialog->accept();
        // Starts from begin and not from openAt, because locating the file may be what failed, and
        // the path may differ by now.
        begin(startup);
    });
    dialog->open();
}

const char* unwritableText(WriteBlock::Kind kind) {
    switch (kind) {
        case WriteBlock::Kind::file:
            return "Do souboru databáze nelze zapisovat. Soubor je jen pro čtení, nebo k němu nemáte oprávnění k "
                   "zápisu:";
        case WriteBlock::Kind::companion:
            return "Do pomocného souboru databáze nelze zapisovat. Soubor je jen pro čtení, nebo k němu nemáte "
                   "oprávnění k zápisu:";
        case WriteBlock::Kind::folder:
            // The folder text stands after the switch, so that the function returns a text on
            // every path.
            break;
    }
    return "Ve složce databáze nelze vytvářet soubory, které databáze potřebuje. Složka je jen pro čtení, nebo v ní "
           "nemáte oprávnění k zápisu:";
}

// Failures whose cause the organiser can put right while the question waits.
bool mayBePutRight(ErrorKind kind) {
    // A damaged file is left out on purpose of this list: trying again would meet the same file,
    // so it is either set aside or shown as a final failure.
    return kind == ErrorKind::noFolder || kind == ErrorKind::cannotOpen || kind == ErrorKind::diskFull ||
           kind == ErrorKind::fileAccess || kind == ErrorKind::inUse;
}

// `path` is named when the failure names nothing itself.
void offerRetryAfter(const StartupPtr& startup, const ErrorValue& failure, const std::string& path = {}) {
    // The failure's own detail wins over the path. A failure from begin has no path yet, so only
    // the detail can name something there.
    offerRetry(startup, "databaseRetry", failure.czech, failure.detail.empty() ? path : failure.detail,
               failure.kind == ErrorKind::diskFull
                   ? "Uvolněte místo na disku (smažte nebo přesuňte nepotřebné soubory) a zvolte Zkusit znovu, nebo "
                     "program ukončete."
                   : "Napravte to a zvolte Zkusit znovu, nebo program ukončete.");
}

// Each early return releases the lock, since the dialogs do not block; the next attempt has to
// acquire it again.
void openAt(const StartupPtr& startup, const std::string& path, bool mayOfferSetAside) {
    // Taken before anything of the file is read; released again when the
    // file cannot be opened, so that nothing holds it while the question waits.
    ProgramLock lock = ProgramLock::acquire(path);
    if (lock.state() == ProgramLock::State::heldElsewhere) {
        showAlreadyRunning(path, startup);
        return;
    }
    if (mayOfferSetAside && isNoDatabase(qs(path))) {
        offerSetAside(startup, path);
        return;
    }
    // Declared outside the try so that ready runs after it: an exception from ready must not be
    // mistaken for a failure to open the file.
    std::optional<AppDatabase> database;
    try {
        // Does its work on a connection of its own and raises its failures here, so they reach the
        // same handlers as those of the opening below.
        upgradeWithProgress(path);
        database.emplace(AppDatabase::openAt(path));
    } catch (const UnwritableDatabase& failure) {
        // Names the blocked file or folder, which need not be the database file itself.
        offerRetry(startup, "unwritableDatabase", unwritableText(failure.block().kind), failure.block().path,
                   "Program by nemohl nic uložit a vše, co zadáte, by se ztratilo. Povolte zápis a zvolte Zkusit "
                   "znovu, nebo program ukončete.");
        return;
    } catch (const StorageError& failure) {
        // Setting aside needs a file to rename. With none there, setAside would skip every name
        // and still report success, so such a failure is shown instead.
        const bool damaged = failure.kind() == ErrorKind::damagedFile && QFileInfo::exists(qs(path));
        if (mayOfferSetAside && damaged)
            offerSetAside(startup, path);
        else if (mayBePutRight(failure.kind()))
            offerRetryAfter(startup, failure.value(), path);
        else
            showFailure(failure.value(), startup);
        return;
    }
    // The lock moves along with the database, so the file stays held without a gap.
    startup->ready(std::move(*database), std::move(lock));
}

void begin(const StartupPtr& startup) {
    std::string path;
    try {
        path = startup->locate();
    } catch (const StorageError& failure) {
        if (mayBePutRight(failure.kind()))
            offerRetryAfter(startup, failure.value());
        else
            showFailure(failure.value(), startup);
        return;
    }
    // Every fresh round may offer to set the file aside, also one begun by a retry.
    openAt(startup, path, true);
}

}  // namespace

void openStartupDatabase(std::function<std::string()> locate, std::function<void(AppDatabase, ProgramLock)> ready,
                         std::function<void()> quit, std::function<void()> yieldForeground) {
    // Shared, because this call may return while a dialog still waits, before either ready or quit
    // has run.
    begin(std::make_shared<const Startup>(
        Startup{std::move(locate), std::move(ready), std::move(quit), std::move(yieldForeground)}));
}

}  // namespace arvelo
