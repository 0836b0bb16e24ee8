/*
 * Builds the settings screen from top to bottom in one column: language, guides, phones and the
 * path of the database. There is no save button; each control writes its setting to the database
 * when it changes. The guide setting arrives through a callback, and until then a progress bar
 * stands where the switch will be. Loading, the switch and the reset button all change
 * `guidesEnabled_` and then call `showGuides`, which brings the widgets in line with it.
 */
#include "ui/settings/settings_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "i18n/localization.h"
#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/db/database_worker.h"
#include "ui/guide/guide_settings.h"
#include "ui/widgets/accessible.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/column.h"
#include "ui/widgets/snackbar.h"
#include "ui/widgets/toggle_switch.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {

constexpr int columnWidth = 680;
// Position is meaning here: the combo box index picks the entry, so the order has to match the
// items added in the constructor and the index chosen after a language change.
const AppLanguage languages[] = {AppLanguage::czech, AppLanguage::english};

TrLabel* explanation(std::string czech) {
    auto* label = paragraph(std::move(czech));
    label->setProperty("role", "secondary");
    return label;
}

}  // namespace

SettingsPage::SettingsPage(AppContext& context, QWidget* parent) : Page(context, parent) {
    QVBoxLayout* body = scaffold("Nastavení");
    auto* scroll = new CentredColumn(columnWidth);
    body->addWidget(scroll);
    QVBoxLayout* column = scroll->column();

    TrLabel* languageHeading = heading("Jazyk", 15);
    column->addWidget(languageHeading);
    language_ = new QComboBox;
    labelFor(languageHeading, language_);
    language_->setObjectName(QStringLiteral("language"));
    // Two empty items only reserve the places 0 and 1; their texts are set in the language
    // callback below, so that they can be set again after each switch.
    language_->addItem(QString());
    language_->addItem(QString());
    onLanguageChange(language_, [this] {
        language_->setItemText(0, trq("Čeština"));
        language_->setItemText(1, trq("English"));
        // Setting the index from code would otherwise emit the signal that runs `chooseLanguage`,
        // as if the user had picked the language.
        const QSignalBlocker quiet(language_);
        language_->setCurrentIndex(AppLocale::isEnglish() ? 1 : 0);
    });
    // Connected only after the items exist: adding the first item to an empty combo box makes
    // index 0 current, and an earlier connection would take that for a choice of Czech.
    connect(language_, &QComboBox::currentIndexChanged, this, &SettingsPage::chooseLanguage);
    column->addWidget(language_);
    column->addWidget(explanation("Systémový jazyk Windows byl použit při prvním spuštění."));
    column->addSpacing(8);
    column->addWidget(separator());
    column->addSpacing(8);

    column->addWidget(heading("Textoví průvodci", 15));
    column->addWidget(
        explanation("Krátce vysvětlí hlavní nabídku a založení turnaje. Neobsahují animace ani spořič obrazovky."));
    progress_ = new QProgressBar;
    // A range of 0 to 0 makes Qt show a moving busy bar without a percentage, as the length of the
    // wait is not known.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setMaximumHeight(6);
    column->addWidget(progress_);

    guideSwitchRow_ = new QWidget;
    auto* row = new QHBoxLayout(guideSwitchRow_);
    row->setContentsMargins(0, 4, 0, 4);
    auto* texts = new QVBoxLayout;
    TrLabel* guideTitle = paragraph("Zobrazovat průvodce automaticky");
    texts->addWidget(guideTitle);
    texts->addWidget(explanation("Každý průvodce se automaticky ukáže pouze do dokončení nebo zavření."));
    row->addLayout(texts, 1);
    guideSwitch_ = new ToggleSwitch;
    guideSwitch_->setObjectName(QStringLiteral("guideSwitch"));
    labelFor(guideTitle, guideSwitch_);
    connect(guideSwitch_, &ToggleSwitch::toggled, this, &SettingsPage::setGuidesEnabled);
    row->addWidget(guideSwitch_);
    // Stays hidden until the stored value is there, so nobody sees or flips a switch that shows
    // only the default. `showGuides` swaps it with the progress bar.
    guideSwitchRow_->hide();
    column->addWidget(guideSwitchRow_);

    auto* reset = textButton("Znovu nabídnout všechny průvodce", ButtonKind::outlined);
    reset->setObjectName(QStringLiteral("offerGuidesAgain"));
    connect(reset, &QPushButton::clicked, this, &SettingsPage::offerGuidesAgain);
    column->addWidget(reset, 0, Qt::AlignLeft);
    column->addSpacing(8);
    column->addWidget(separator());
    column->addSpacing(8);

    addPhoneSettings(column);
    column->addSpacing(8);
    column->addWidget(separator());
    column->addSpacing(8);

    column->addWidget(heading("Lokální databáze", 15));
    auto* path = new QLabel(qs(database().path()));
    // Left to itself, QLabel guesses whether a text is markup; a folder name with something like
    // <b> in it has to appear exactly as it is.
    path->setTextFormat(Qt::PlainText);
    path->setObjectName(QStringLiteral("databasePath"));
    path->setWordWrap(true);
    path->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Selectable text takes no Tab focus by itself; keyboard users copy the path too.
    path->setFocusPolicy(Qt::StrongFocus);
    path->setCursor(Qt::IBeamCursor);
    column->addWidget(path);
    column->addStretch(1);

    // `loading_` has to be cleared before `showGuides`, which reads it to decide between the
    // progress bar and the switch row.
    loadGuidesEnabled(database(), this, [this](bool enabled) {
        guidesEnabled_ = enabled;
        loading_ = false;
        showGuides();
    });
}

// Qt reports -1 when no item is selected, which must not reach the array. Choosing the current
// language again ends early and writes nothing. Otherwise the language is switched first and the
// write to the database follows.
void SettingsPage::chooseLanguage(int index) {
    if (index < 0) return;
    const AppLanguage chosen = languages[index];
    if (chosen == AppLocale::language()) return;
    AppLocale::setLanguage(chosen);
    // The lambda gets its own copy of the string, since it may run after this method has returned.
    const std::string stored(arvelo::name(chosen));
    database().run(this, [stored](AppDatabase& db) { db.setSetting(Setting::language, stored); });
}

void SettingsPage::setGuidesEnabled(bool enabled) {
    guidesEnabled_ = enabled;
    showGuides();
    saveGuidesEnabled(database(), this, enabled);
}

// Writes the setting even when it is already on, and moves the switch to on through `showGuides`,
// whose blocked signal prevents a second save.
void SettingsPage::offerGuidesAgain() {
    saveGuidesEnabled(database(), this, true);
    guidesEnabled_ = true;
    showGuides();
    Snackbar::of(this).showMessage("Průvodci se znovu zobrazí při otevření příslušné obrazovky.",
                                   Snackbar::Kind::success);
}

void SettingsPage::showGuides() {
    progress_->setVisible(loading_);
    guideSwitchRow_->setVisible(!loading_);
    // Without the blocker, a `setChecked` that flips the switch would call `setGuidesEnabled` and
    // save again the value that was just loaded or stored.
    const QSignalBlocker quiet(guideSwitch_);
    guideSwitch_->setChecked(guidesEnabled_);
}

}  // namespace arvelo
