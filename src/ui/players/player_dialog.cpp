#include "ui/players/player_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "model/random.h"
#include "storage/app_database.h"
#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/field.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {

constexpr int columnWidth = 430;
const Gender genders[] = {Gender::unspecified, Gender::male, Gender::female};
const char* const genderTexts[] = {"Neuvedeno", "Muž", "Žena"};

std::string trimmed(const Field* field) {
    return ss(field->text().trimmed());
}

}  // namespace

PlayerDialog::PlayerDialog(std::optional<Player> player, QWidget* parent)
    : QDialog(parent), original_(std::move(player)) {
    setObjectName(QStringLiteral("playerDialog"));
    const std::string title = original_ ? "Náhled a úprava hráče" : "Nový hráč";
    onLanguageChange(this, [this, title] { setWindowTitle(trq(title)); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    auto* heading = arvelo::heading(title, 20);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    layout->addWidget(heading);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("column"));
    content->setFixedWidth(columnWidth);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    displayName_ = field("Zobrazované jméno *", 1, static_cast<int>(AppDatabase::maxDisplayNameLength));
    firstName_ = field("Jméno");
    lastName_ = field("Příjmení");
    nickname_ = field("Přezdívka");
    club_ = field("Klub / tým");
    note_ = field("Poznámka", 2);
    for (Field* f : {displayName_, firstName_, lastName_, nickname_, club_, note_})
        column->addWidget(f);
    displayName_->setObjectName(QStringLiteral("displayName"));
    firstName_->setObjectName(QStringLiteral("firstName"));
    lastName_->setObjectName(QStringLiteral("lastName"));
    nickname_->setObjectName(QStringLiteral("nickname"));
    club_->setObjectName(QStringLiteral("club"));
    note_->setObjectName(QStringLiteral("note"));

    auto* genderLabel = new TrLabel("Pohlaví");
    genderLabel->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(theme::css(theme::darkGrey)));
    column->addSpacing(6);
    column->addWidget(genderLabel);
    column->addSpacing(4);
    gender_ = new QComboBox;
    gender_->setObjectName(QStringLiteral("gender"));
    for (int i = 0; i < 3; ++i)
        gender_->addItem(QString());
    onLanguageChange(gender_, [this] {
        for (int i = 0; i < 3; ++i)
            gender_->setItemText(i, trq(genderTexts[i]));
    });
    column->addWidget(gender_);
    column->addSpacing(6);
    scroll->setWidget(content);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    scroll->setFixedWidth(columnWidth + scrollBar + 4);
    layout->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = textButton("Zrušit");
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    auto* save = textButton("Uložit", ButtonKind::filled);
    save->setObjectName(QStringLiteral("save"));
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &PlayerDialog::save);
    buttons->addWidget(save);
    layout->addLayout(buttons);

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
    // As high as the fields need, but never taller than a small screen.
    resize(sizeHint().width(), qMin(content->sizeHint().height() + 150, 680));
}

void PlayerDialog::save() {
    if (trimmed(displayName_).empty())
        return;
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
