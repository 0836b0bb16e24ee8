// The settings of the players' phones on the settings screen.

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/phones/phone_settings.h"
#include "ui/settings/settings_page.h"
#include "ui/widgets/accessible.h"
#include "ui/widgets/toggle_switch.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {

// The setting's own specification decides, but the hint and the error text below spell out the
// range in words, so a change of the rule has to reach them too.
bool usablePort(int port) { return allowed(specOf(Setting::phonePort), std::int64_t{port}); }

}  // namespace

// Adds the phone section to the column of the constructor. Both controls start disabled and are
// enabled once the stored settings have been put into them.
void SettingsPage::addPhoneSettings(QVBoxLayout* column) {
    column->addWidget(heading("Telefony hráčů", 15));
    TrLabel* about = paragraph(
        "Hráči vidí průběh turnaje a hlásí výsledky z telefonu přes místní síť, bez "
        "internetu. Zapíná se na obrazovce turnaje.");
    about->setProperty("role", "secondary");
    column->addWidget(about);

    TrLabel* portLabel = paragraph("Port");
    column->addWidget(portLabel);
    phonePort_ = new QSpinBox;
    phonePort_->setObjectName(QStringLiteral("phonePort"));
    // The box accepts more than the rule does: typing 5000 passes through 5, 50 and 500. Such
    // values have to be possible here, and `storePhoneSettings` sorts them out.
    phonePort_->setRange(0, highestPhonePort);
    phonePort_->setMinimumWidth(140);
    phonePort_->setEnabled(false);
    labelFor(portLabel, phonePort_);
    column->addWidget(phonePort_, 0, Qt::AlignLeft);
    TrLabel* hint = paragraph("0 = volný port vybere program. Jinak 1024–65535.");
    hint->setProperty("role", "secondary");
    column->addWidget(hint);
    phonePortError_ = new TrLabel("Port musí být 0 nebo v rozsahu 1024–65535.");
    phonePortError_->setObjectName(QStringLiteral("phonePortError"));
    phonePortError_->setProperty("error", true);
    phonePortError_->hide();
    column->addWidget(phonePortError_);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 4, 0, 4);
    auto* texts = new QVBoxLayout;
    TrLabel* title = paragraph("Hlášené shodné výsledky přijímat automaticky");
    texts->addWidget(title);
    TrLabel* explanation = paragraph(
        "Když oba hráči zápasu nahlásí stejný výsledek, zapíše se bez potvrzení. "
        "Rozdílná hlášení vždy čekají na vás.");
    explanation->setProperty("role", "secondary");
    texts->addWidget(explanation);
    row->addLayout(texts, 1);
    phoneAutoAccept_ = new ToggleSwitch;
    phoneAutoAccept_->setObjectName(QStringLiteral("phoneAutoAccept"));
    phoneAutoAccept_->setEnabled(false);
    labelFor(title, phoneAutoAccept_);
    row->addWidget(phoneAutoAccept_);
    column->addLayout(row);

    // Both signals lead to the same slot, which reads the two widgets itself and ignores the value
    // that came with the signal.
    connect(phonePort_, &QSpinBox::valueChanged, this, &SettingsPage::storePhoneSettings);
    connect(phoneAutoAccept_, &ToggleSwitch::toggled, this, &SettingsPage::storePhoneSettings);
    loadPhoneSettings(database(), this, [this](PhoneSettings settings) {
        // Filling in the widgets is not a change by the user. Unblocked, `setValue` would call
        // `storePhoneSettings` while the switch does not yet show its stored state;
        // `phonesLoaded_` is set last for the same reason.
        const QSignalBlocker quietPort(phonePort_);
        const QSignalBlocker quietSwitch(phoneAutoAccept_);
        phonePort_->setValue(settings.port);
        phoneAutoAccept_->setChecked(settings.autoAccept);
        phonePort_->setEnabled(true);
        phoneAutoAccept_->setEnabled(true);
        phonesLoaded_ = true;
    });
}

void SettingsPage::storePhoneSettings() {
    const int port = phonePort_->value();
    // Updated before the early return, so the message appears and disappears with each change of
    // the port, whether or not anything is stored.
    phonePortError_->setVisible(!usablePort(port));
    // Port and switch are saved as a pair, so while the port is refused a flip of the switch is
    // not written either. The next usable port, say 5000 after 500, stores both as they stand
    // then.
    if (!phonesLoaded_ || !usablePort(port)) return;
    savePhoneSettings(database(), this, PhoneSettings{port, phoneAutoAccept_->isChecked()});
}

}  // namespace arvelo
