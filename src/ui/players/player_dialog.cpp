/*
 * Lets the user fill in a player in a two-column form and offers the outcome through result().
 * Given a player, the form starts from its values, and saving keeps its id and creation time;
 * without one, saving makes a new id and takes the current time. Saving asks the text fields
 * first, and a refusal leaves the dialog open and the result untouched. Nothing is stored here:
 * that is left to whoever opened the dialog.
 */
#include "ui/players/player_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/random.h"
#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/widgets/accessible.h"
#include "ui/widgets/field.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {

constexpr int columnWidth = 640;
// Position i here, in genderTexts and in the combo box means the same gender. The constructor
// looks the position up by value and save() reads the value by position, so both arrays must be
// reordered together, and the loops that count to 3 must follow a new entry.
const Gender genders[] = {Gender::unspecified, Gender::male, Gender::female};
const char* const genderTexts[] = {"Neuvedeno", "Muž", "Žena"};

// Asks for the column's full width, but gives up a scroll bar's width
// without scrolling sideways when the dialog has to scroll on a low screen.
class Column final : public QWidget {
public:
    // Just the width is replaced; the height is still the one the layout asks for.
    QSize sizeHint() const override { return {columnWidth, QWidget::sizeHint().height()}; }
};

}  // namespace

// The base class is initialised before the members, so the title is chosen before the player is
// moved from. The body has to use original_ and not the parameter.
PlayerDialog::PlayerDialog(std::optional<Player> player, QWidget* parent)
    : Dialog(parent, player ? "Náhled a úprava hráče" : "Nový hráč"), original_(std::move(player)) {
    setObjectName(QStringLiteral("playerDialog"));

    // Two fields a line: on a low screen (1024 × 600, or scaled by 1.5) the
    // whole form fits without scrolling.
    auto* content = new Column;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(0);
    displayName_ = field("Zobrazované jméno *", displayNameRule);

    auto* genderField = new QWidget;
    auto* genderColumn = new QVBoxLayout(genderField);
    genderColumn->setContentsMargins(0, 6, 0, 6);
    genderColumn->setSpacing(4);
    auto* genderLabel = new TrLabel("Pohlaví");
    genderLabel->setProperty("role", "secondary");
    genderColumn->addWidget(genderLabel);
    gender_ = new QComboBox;
    gender_->setObjectName(QStringLiteral("gender"));
    // The items are created empty and get their texts by position in the callback, so a language
    // change renames them and keeps the chosen row.
    for (int i = 0; i < 3; ++i) gender_->addItem(QString());
    onLanguageChange(gender_, [this] {
        for (int i = 0; i < 3; ++i) gender_->setItemText(i, trq(genderTexts[i]));
    });
    labelFor(genderLabel, gender_);
    genderColumn->addWidget(gender_);

    firstName_ = field("Jméno", firstNameRule);
    lastName_ = field("Příjmení", lastNameRule);
    nickname_ = field("Přezdívka", nicknameRule);
    club_ = field("Klub / tým", clubRule);
    note_ = field("Poznámka", noteRule);
    grid->addWidget(displayName_, 0, 0);
    grid->addWidget(genderField, 0, 1, Qt::AlignTop);
    grid->addWidget(firstName_, 1, 0);
    grid->addWidget(lastName_, 1, 1);
    grid->addWidget(nickname_, 2, 0);
    grid->addWidget(club_, 2, 1);
    grid->addWidget(note_, 3, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Tab goes through the form as it reads, line by line.
    QWidget* previous = displayName_->input();
    // setTabOrder() links two widgets at a time, so each one becomes the start of the next link:
    // display name to gender, gender to first name, and on to the note. The cast gives the list's
    // mixed pointers one common type.
    for (QWidget* next : {static_cast<QWidget*>(gender_), firstName_->input(), lastName_->input(), nickname_->input(),
                          club_->input(), note_->input()}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
    displayName_->setObjectName(QStringLiteral("displayName"));
    firstName_->setObjectName(QStringLiteral("firstName"));
    lastName_->setObjectName(QStringLiteral("lastName"));
    nickname_->setObjectName(QStringLiteral("nickname"));
    club_->setObjectName(QStringLiteral("club"));
    note_->setObjectName(QStringLiteral("note"));
    body()->addWidget(content);

    QPushButton* cancel = addAction("Zrušit");
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton* save = addAction("Uložit", true);
    save->setObjectName(QStringLiteral("save"));
    connect(save, &QPushButton::clicked, this, &PlayerDialog::save);

    // For a new player the fields stay empty and the combo box stays on its first row,
    // Gender::unspecified.
    if (original_) {
        displayName_->setText(qs(original_->displayName));
        firstName_->setText(qs(original_->firstName));
        lastName_->setText(qs(original_->lastName));
        nickname_->setText(qs(original_->nickname));
        club_->setText(qs(original_->club));
        note_->setText(qs(original_->note));
        // The distance from the start of the array is the row to select: Gender::female is found
        // at 2, the row that reads "Žena".
        gender_->setCurrentIndex(static_cast<int>(std::find(std::begin(genders), std::end(genders), original_->gender) -
                                                  std::begin(genders)));
    }
}

void PlayerDialog::save() {
    // Every field says what is wrong with it; the first of them takes the focus.
    bool accepted = true;
    // accepts() stands before the &&, so it is called for each field even after one has failed;
    // swapped, the first failure would keep the others from being asked. The list runs from the
    // end of the form to its start, so the first faulty field in reading order is asked last and
    // keeps the focus.
    for (Field* f : {note_, club_, nickname_, lastName_, firstName_, displayName_}) accepted = f->accepts() && accepted;
    if (!accepted) return;
    // The result is filled member by member and not copied from original_, so a member added to
    // Player has to be carried over here too, or editing would lose it.
    result_.id = original_ ? original_->id : uuidV4();
    result_.displayName = displayName_->keptText();
    result_.firstName = firstName_->keptText();
    result_.lastName = lastName_->keptText();
    result_.nickname = nickname_->keptText();
    result_.club = club_->keptText();
    result_.note = note_->keptText();
    result_.gender = genders[gender_->currentIndex()];
    result_.createdAt = original_ ? original_->createdAt : DateTime::now();
    // Comes last, because result() must be complete once the dialog counts as accepted.
    accept();
}

}  // namespace arvelo
