#include "ui/players/player_dialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/names.h"
#include "model/random.h"
#include "storage/app_database.h"
#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/widgets/accessible.h"
#include "ui/widgets/field.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {

constexpr int columnWidth = 430;
const Gender genders[] = {Gender::unspecified, Gender::male, Gender::female};
const char* const genderTexts[] = {"Neuvedeno", "Muž", "Žena"};

std::string trimmed(const Field* field) { return std::string(trimmedText(ss(field->text()))); }

// Asks for the column's full width, but gives up a scroll bar's width
// without scrolling sideways when the dialog has to scroll on a low screen.
class Column final : public QWidget {
public:
    QSize sizeHint() const override { return {columnWidth, QWidget::sizeHint().height()}; }
};

}  // namespace

PlayerDialog::PlayerDialog(std::optional<Player> player, QWidget* parent)
    : Dialog(parent, player ? "Náhled a úprava hráče" : "Nový hráč"), original_(std::move(player)) {
    setObjectName(QStringLiteral("playerDialog"));

    auto* content = new Column;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    displayName_ = field("Zobrazované jméno *", 1, static_cast<int>(AppDatabase::maxDisplayNameLength));
    displayNameMissing_ = paragraph("Zadejte zobrazované jméno.");
    displayNameMissing_->setObjectName(QStringLiteral("displayNameMissing"));
    displayNameMissing_->setProperty("error", true);
    // Its line is kept free, so that the fields do not move when it shows.
    QSizePolicy keepsItsLine = displayNameMissing_->sizePolicy();
    keepsItsLine.setRetainSizeWhenHidden(true);
    displayNameMissing_->setSizePolicy(keepsItsLine);
    displayNameMissing_->hide();
    firstName_ = field("Jméno");
    lastName_ = field("Příjmení");
    nickname_ = field("Přezdívka");
    club_ = field("Klub / tým");
    note_ = field("Poznámka", 2);
    column->addWidget(displayName_);
    column->addWidget(displayNameMissing_);
    for (Field* f : {firstName_, lastName_, nickname_, club_, note_}) column->addWidget(f);
    displayName_->setObjectName(QStringLiteral("displayName"));
    firstName_->setObjectName(QStringLiteral("firstName"));
    lastName_->setObjectName(QStringLiteral("lastName"));
    nickname_->setObjectName(QStringLiteral("nickname"));
    club_->setObjectName(QStringLiteral("club"));
    note_->setObjectName(QStringLiteral("note"));
    connect(displayName_, &Field::textChanged, this, [this](const QString& text) {
        if (!nameFault(ss(text), std::nullopt)) displayNameMissing_->hide();
    });

    auto* genderLabel = new TrLabel("Pohlaví");
    genderLabel->setProperty("role", "secondary");
    column->addSpacing(6);
    column->addWidget(genderLabel);
    column->addSpacing(4);
    gender_ = new QComboBox;
    gender_->setObjectName(QStringLiteral("gender"));
    for (int i = 0; i < 3; ++i) gender_->addItem(QString());
    onLanguageChange(gender_, [this] {
        for (int i = 0; i < 3; ++i) gender_->setItemText(i, trq(genderTexts[i]));
    });
    labelFor(genderLabel, gender_);
    column->addWidget(gender_);
    column->addSpacing(6);
    body()->addWidget(content);

    QPushButton* cancel = addAction("Zrušit");
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton* save = addAction("Uložit", true);
    save->setObjectName(QStringLiteral("save"));
    connect(save, &QPushButton::clicked, this, &PlayerDialog::save);

    if (original_) {
        displayName_->setText(qs(original_->displayName));
        firstName_->setText(qs(original_->firstName));
        lastName_->setText(qs(original_->lastName));
        nickname_->setText(qs(original_->nickname));
        club_->setText(qs(original_->club));
        note_->setText(qs(original_->note));
        gender_->setCurrentIndex(static_cast<int>(std::find(std::begin(genders), std::end(genders), original_->gender) -
                                                  std::begin(genders)));
    }
}

void PlayerDialog::save() {
    if (nameFault(trimmed(displayName_), std::nullopt)) {
        displayNameMissing_->show();
        displayName_->input()->setFocus(Qt::OtherFocusReason);
        return;
    }
    result_.id = original_ ? original_->id : uuidV4();
    result_.displayName = trimmed(displayName_);
    result_.firstName = trimmed(firstName_);
    result_.lastName = trimmed(lastName_);
    result_.nickname = trimmed(nickname_);
    result_.club = trimmed(club_);
    result_.note = trimmed(note_);
    result_.gender = genders[gender_->currentIndex()];
    result_.createdAt = original_ ? original_->createdAt : DateTime::now();
    accept();
}

}  // namespace arvelo
