// Name fields hold names by the one rule, however the text arrives (keys,
// pasting, the program or an accessibility tool): the limit counts characters
// after trimming, nothing is cut inside a character, and a name that shows
// nothing is refused like an empty one.

#include <gtest/gtest.h>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "ui/players/player_dialog.h"
#include "ui/tournament/flows/late_participant.h"
#include "ui/widgets/field.h"
#include "wizard_fixture.h"

namespace arvelo::test {
namespace {

const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
const QString thumbDark = QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");
const QString zeroWidthSpace = QString(QChar(0x200B));

// One key event per character, a surrogate pair as one.
void typeCharacters(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length;
    }
}

void setThroughAccessibility(QWidget* input, const QString& text) {
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(input);
    ASSERT_NE(field, nullptr);
    field->setText(QAccessible::Value, text);
}

QString counterOf(const Field* field) {
    for (const QLabel* label : field->findChildren<QLabel*>())
        if (label->property("role").toString() == QLatin1String("caption")) return label->text();
    return {};
}

struct NameDialog {
    const char* what;
    std::function<std::unique_ptr<QWidget>()> make;
    const char* fieldName;
};

TEST(NameFieldsTest, FieldsHoldWholeCharactersUpToTheLimitAfterTrimming) {
    const NameDialog dialogs[] = {
        {"player's display name", [] { return std::make_unique<PlayerDialog>(std::nullopt, nullptr); }, "displayName"},
        {"late participant", [] { return std::make_unique<LateEntryDialog>(1, nullptr); }, "name"},
    };
    for (const NameDialog& d : dialogs) {
        SCOPED_TRACE(d.what);
        const std::unique_ptr<QWidget> dialog = d.make();
        auto* field = dialog->findChild<Field*>(QString::fromLatin1(d.fieldName));
        ASSERT_NE(field, nullptr);
        auto* line = static_cast<QLineEdit*>(field->input());

        typeCharacters(line, grin.repeated(26));
        EXPECT_EQ(field->text(), grin.repeated(25)) << "the 26th emoji is refused whole";
        EXPECT_EQ(counterOf(field), "25/25");

        line->clear();
        typeCharacters(line, QString(24, QChar(u'a')) + thumbDark);
        EXPECT_EQ(field->text(), QString(24, QChar(u'a'))) << "an emoji and its skin tone go together";

        setThroughAccessibility(line, "  " + QString(25, QChar(u'ž')) + "  ");
        EXPECT_EQ(field->text(), "  " + QString(25, QChar(u'ž')) + "  ") << "blanks around do not count";
        EXPECT_EQ(counterOf(field), "25/25");

        setThroughAccessibility(line, grin.repeated(30));
        EXPECT_EQ(field->text(), grin.repeated(25));

        line->setText(QString(24, QChar(u'a')));
        line->setCursorPosition(12);
        line->insert(grin + QStringLiteral("bc"));
        EXPECT_EQ(field->text(), QString(12, QChar(u'a')) + grin + QString(12, QChar(u'a')))
            << "a paste keeps what fits of its beginning";
        EXPECT_EQ(line->cursorPosition(), 14);
    }
}

TEST(NameFieldsTest, ADisplayNameThatShowsNothingIsRefusedLikeAnEmptyOne) {
    PlayerDialog dialog(std::nullopt, nullptr);
    dialog.show();
    dialog.findChild<Field*>("displayName")->setText(" " + zeroWidthSpace + " ");
    dialog.findChild<QPushButton*>("save")->click();
    EXPECT_TRUE(dialog.findChild<QLabel*>("displayNameMissing")->isVisible());
    EXPECT_TRUE(dialog.isVisible()) << "nothing was saved";
}

class NameWizardTest : public WizardTest {};

TEST_F(NameWizardTest, TournamentAndGuestNamesThatShowNothingAreRefused) {
    NewTournamentPage* page = openWizard();
    input("name")->setText(zeroWidthSpace + QChar(0x3164));
    click("continue");
    EXPECT_EQ(message(), "Nejprve zadejte název turnaje.");
    EXPECT_EQ(page->state().settings.wizardStep, 0);

    input("name")->setText(QStringLiteral("Turnaj"));
    click("continue");
    input("guestName")->setText(zeroWidthSpace);
    click("addGuest");
    EXPECT_EQ(message(), "Jméno musí mít 1 až 25 znaků.");
    EXPECT_TRUE(page->state().list.guests.empty());

    input("guestName")->setText(QStringLiteral(" ") + grin.repeated(27) + QStringLiteral(" "));
    click("addGuest");
    ASSERT_EQ(page->state().list.guests.size(), 1u);
    EXPECT_EQ(QString::fromStdString(page->state().list.guests[0]), grin.repeated(25));
}

}  // namespace
}  // namespace arvelo::test
