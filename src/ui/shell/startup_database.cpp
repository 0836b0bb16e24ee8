#include "ui/shell/startup_database.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "i18n/localization.h"
#include "storage/write_access.h"
#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/shell/damaged_file.h"
#include "ui/shell/startup_upgrade.h"
#include "ui/widgets/dialog.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {

constexpr int textWidth = 480;
constexpr const char* title = "Databázi nelze otevřít";

// A file that does not even begin like a database. It is recognised before the
// database library opens it, which could remove a companion file it finds
// unusable.
bool isNoDatabase(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0) return false;
    return file.read(16) != QByteArray("SQLite format 3", 16);
}

QLabel* fileName(const QString& path) {
    auto* label = new QLabel(path);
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
Dialog* startupDialog(const char* name) {
    theme::loadFonts(*qApp);
    auto* dialog = new Dialog(nullptr, title);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

void showFailure(const ErrorValue& failure, std::function<void()> quit) {
    Dialog* dialog = startupDialog("databaseFailure");
    auto* label = new QLabel(qs(errorText(failure)));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setMinimumWidth(textWidth);
    dialog->body()->addWidget(label);
    QPushButton* close = dialog->addAction("Ukončit", true);
    close->setObjectName(QStringLiteral("quit"));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(dialog, &QDialog::finished, dialog, [quit = std::move(quit)] { quit(); });
    dialog->open();
}

void openAt(const std::string& path, const std::function<void(AppDatabase)>& ready, std::function<void()> quit,
            bool mayOfferSetAside);

void offerSetAside(const std::string& path, std::function<void(AppDatabase)> ready, std::function<void()> quit) {
    const QString file = qs(path);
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
    failure->hide();
    dialog->body()->addWidget(failure);

    QPushButton* quitButton = dialog->addAction("Ukončit");
    quitButton->setObjectName(QStringLiteral("quit"));
    QPushButton* keep = dialog->addAction("Odložit soubor a začít s novou databází", true);
    keep->setObjectName(QStringLiteral("setAside"));
    QObject::connect(quitButton, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(dialog, &QDialog::rejected, dialog, [quit] { quit(); });
    QObject::connect(keep, &QPushButton::clicked, dialog, [=] {
        if (!setAside(file, aside)) {
            failure->show();
            return;
        }
        dialog->accept();
        openAt(path, ready, quit, false);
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
            break;
    }
    return "Ve složce databáze nelze vytvářet soubory, které databáze potřebuje. Složka je jen pro čtení, nebo v ní "
           "nemáte oprávnění k zápisu:";
}

// Nothing is opened read-only behind the user's back: every save would fail
// after the typing was done. Once writing is allowed, trying again starts.
void offerRetry(const std::string& path, const WriteBlock& block, std::function<void(AppDatabase)> ready,
                std::function<void()> quit) {
    Dialog* dialog = startupDialog("unwritableDatabase");
    dialog->body()->addWidget(text(unwritableText(block.kind), "unwritableText"));
    dialog->body()->addWidget(fileName(qs(block.path)));
    dialog->body()->addSpacing(8);
    dialog->body()->addWidget(
        text("Program by nemohl nic uložit a vše, co zadáte, by se ztratilo. Povolte zápis a zvolte Zkusit znovu, "
             "nebo program ukončete.",
             "retryText"));

    QPushButton* quitButton = dialog->addAction("Ukončit");
    quitButton->setObjectName(QStringLiteral("quit"));
    QPushButton* retry = dialog->addAction("Zkusit znovu", true);
    retry->setObjectName(QStringLiteral("retry"));
    QObject::connect(quitButton, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(dialog, &QDialog::rejected, dialog, [quit] { quit(); });
    QObject::connect(retry, &QPushButton::clicked, dialog, [=] {
        dialog->accept();
        openAt(path, ready, quit, true);
    });
    dialog->open();
}

void openAt(const std::string& path, const std::function<void(AppDatabase)>& ready, std::function<void()> quit,
            bool mayOfferSetAside) {
    if (mayOfferSetAside && isNoDatabase(qs(path))) {
        offerSetAside(path, ready, std::move(quit));
        return;
    }
    std::optional<AppDatabase> database;
    try {
        upgradeWithProgress(path);
        database.emplace(AppDatabase::openAt(path));
    } catch (const UnwritableDatabase& failure) {
        offerRetry(path, failure.block(), ready, std::move(quit));
        return;
    } catch (const StorageError& failure) {
        const bool damaged = failure.kind() == ErrorKind::damagedFile && QFileInfo::exists(qs(path));
        if (mayOfferSetAside && damaged)
            offerSetAside(path, ready, std::move(quit));
        else
            showFailure(failure.value(), std::move(quit));
        return;
    }
    ready(std::move(*database));
}

}  // namespace

void openStartupDatabase(std::function<std::string()> locate, std::function<void(AppDatabase)> ready,
                         std::function<void()> quit) {
    std::string path;
    try {
        path = locate();
    } catch (const StorageError& failure) {
        showFailure(failure.value(), std::move(quit));
        return;
    }
    openAt(path, ready, std::move(quit), true);
}

}  // namespace arvelo
