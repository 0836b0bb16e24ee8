/*
 * Builds its widgets once in the constructor and leaves what changes to showLink(), which reads
 * the link and the addresses from the service anew and keeps no copy. Control runs in a circle:
 * the button for a new link and the timer only ask the service, and its linkChanged signal brings
 * the result back to showLink().
 */
#include "ui/phones/phone_link_dialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/phones/phone_service.h"
#include "ui/phones/qr_code_view.h"
#include "ui/widgets/accessible.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {

// Plain text keeps characters of an address from being read as markup. The label has no parent
// yet: the layout it is added to gives it one, and with that an owner.
QLabel* selectable(const char* objectName) {
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(objectName));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

}  // namespace

PhoneLinkDialog::PhoneLinkDialog(PhoneService& service, QWidget* parent)
    : Dialog(parent, "Telefony hráčů"), service_(service) {
    setObjectName(QStringLiteral("phoneLinkDialog"));
    // The code beside the texts, the address across both: the dialog stays
    // low enough for a small screen and the address is never broken.
    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    code_ = new QrCodeView;
    code_->setObjectName(QStringLiteral("phoneCode"));
    // At 240 pixels a code of 33 modules, 41 with its quiet zone, still gets 5 whole pixels per
    // module.
    code_->setMinimumSize(240, 240);
    // The address below says the same in text.
    decorative(code_);
    row->addWidget(code_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(12);
    QLabel* howTo = paragraph(
        "Hráči naskenují kód nebo otevřou adresu v telefonu připojeném ke stejné síti "
        "(Wi-Fi místa konání nebo hotspot tohoto počítače). Internet není potřeba.");
    howTo->setMinimumWidth(320);
    texts->addWidget(howTo);
    offline_ = paragraph(
        "Tento počítač není připojený k žádné síti, telefony se k němu nepřipojí. Připojte ho k Wi-Fi "
        "nebo zapněte hotspot a pak telefony hráčů vypněte a znovu zapněte.");
    offline_->setObjectName(QStringLiteral("phoneOffline"));
    offline_->setProperty("error", true);
    texts->addWidget(offline_);
    TrLabel* warning = paragraph(
        "Odkaz sdílejte jen s hráči: kdo ho zná, vidí jména, zápasy a výsledky tohoto "
        "turnaje a může hlásit výsledky. Nový odkaz ten starý hned zneplatní.");
    warning->setProperty("role", "secondary");
    texts->addWidget(warning);
    // Takes up the spare height, so that the texts stay together at the top when the offline
    // notice is hidden.
    texts->addStretch(1);
    row->addLayout(texts, 1);
    body()->addLayout(row);
    address_ = selectable("phoneAddress");
    address_->setWordWrap(false);
    address_->setAlignment(Qt::AlignHCenter);
    body()->addWidget(address_);
    others_ = selectable("phoneOtherAddresses");
    others_->setWordWrap(false);
    others_->setProperty("role", "secondary");
    body()->addWidget(others_);

    QPushButton* renew = addAction("Nový odkaz");
    renew->setObjectName(QStringLiteral("newLink"));
    QPushButton* close = addAction("Zavřít", true);
    connect(renew, &QPushButton::clicked, &service_, &PhoneService::newLink);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(&service_, &PhoneService::linkChanged, this, &PhoneLinkDialog::showLink);
    // Without a server the link leads nowhere, so the dialog closes itself however the server
    // ended.
    connect(&service_, &PhoneService::runningChanged, this, [this](bool running) {
        if (!running) reject();
    });
    // showLink() puts a translated heading into a plain QLabel, so that text has to be built again
    // in the new language.
    onLanguageChange(this, [this] { showLink(); });
    // Not every system tells of a changed address, and reading them costs
    // little: they are read again while the organiser looks.
    addressCheck_ = new QTimer(this);
    addressCheck_->setObjectName(QStringLiteral("addressCheck"));
    // Every two seconds; a tick that finds the same addresses causes no linkChanged and so no new
    // drawing.
    addressCheck_->setInterval(2000);
    connect(addressCheck_, &QTimer::timeout, &service_, &PhoneService::refreshAddresses);
    addressCheck_->start();
}

void PhoneLinkDialog::showLink() {
    const QString url = service_.url();
    code_->setText(url);
    address_->setText(url);
    QStringList others;
    const auto& addresses = service_.addresses();
    // Starts at 1 because url() already stands on the first address: of three addresses the last
    // two are listed, and with one or none the list stays empty and its label is hidden.
    for (std::size_t i = 1; i < addresses.size(); ++i) others << service_.urlOn(addresses[i]);
    others_->setText(others.isEmpty()
                         ? QString()
                         : trq("Jiné adresy tohoto počítače:") + QLatin1Char('\n') + others.join(QLatin1Char('\n')));
    others_->setVisible(!others.isEmpty());
    // Only the loopback address: no phone can reach it.
    offline_->setVisible(!addresses.empty() && addresses.front().rfind("127.", 0) == 0);
}

}  // namespace arvelo
