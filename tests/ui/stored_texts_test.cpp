// Texts stored longer than their limit (an older version had none for a
// player's names, club and note) are never cut by opening them: the field
// shows them whole, also to screen readers, its counter and message say they
// are over the limit, saving keeps them, and changes may shorten them but
// never make them longer. The starting list's custom achievements count their
// characters in the cell being typed in.

#include <gtest/gtest.h>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "i18n/localization.h"
#include "tournament_page_fixture.h"
#include "ui/app/text.h"
#include "ui/players/player_dialog.h"
#include "ui/tournament/entries/entries_model.h"
#include "ui/tournament/entries/entries_view.h"
#include "ui/tournament/entries/starting_list_dialog.h"
#include "ui/widgets/field.h"
#include "ui/widgets/tr_label.h"

namespace arvelo::test {
namespace {

// Asks Qt's accessibility interface for the value, as a screen reader would. Without such an
// interface the result is empty, so a comparison with a stored text fails instead of crashing.
QString accessibleValue(QWidget* input) {
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(input);
    return control ? control->text(QAccessible::Value) : QString();
}

// The counter is recognised by its "role" property, not by an object name. The search goes through
// all descendants and the first caption wins, so a second caption label in the same widget could
// be returned instead.
QLabel* counterIn(const QWidget* widget) {
    for (QLabel* label : widget->findChildren<QLabel*>())
        if (label->property("role").toString() == QLatin1String("caption")) return label;
    return nullptr;
}

// A counter whose property was never set gives an invalid QVariant, which toBool reads as false,
// that is, no error.
bool inErrorColour(const QLabel* counter) { return counter->property("error").toBool(); }

// The cursor goes to the end first so that the keys append. An empty text types nothing and just
// places the cursor, which the Backspace step relies on. Whatever is not a QLineEdit is cast
// unchecked, so it must be a QPlainTextEdit.
void typeAtEnd(QWidget* input, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(input))
        line->end(false);
    else
        static_cast<QPlainTextEdit*>(input)->moveCursor(QTextCursor::End);
    QTest::keyClicks(input, text);
}

// The pointer to member lets one loop put the text into a Player before the dialog opens and read
// the same member back from the result.
struct StoredText {
    const char* fieldName;
    std::string Player::*text;
    int limit;
};

// The names must match the object names of the dialog's fields, because findChild looks them up,
// and the limits must be those the counters show. The note is told apart by its limit of 500
// alone.
const StoredText storedTexts[] = {
    {"displayName", &Player::displayName, 25},
    {"firstName", &Player::firstName, 25},
    {"lastName", &Player::lastName, 25},
    {"nickname", &Player::nickname, 25},
    {"club", &Player::club, 60},
    {"note", &Player::note, 500},
};

// Twelve characters over the limit, with letters of two bytes and, in the
// note, a line break.
QString overLimit(const StoredText& s) {
    const int length = s.limit + 12;
    // For the note, 512 characters: 300 two-byte letters, the line break and 211 plain ones.
    // Counted in UTF-8 bytes it would be 812, so the counter check also proves that characters are
    // counted.
    if (s.limit == 500) return QString(300, QChar(u'ř')) + QChar(u'\n') + QString(length - 301, QChar(u'b'));
    return QString(length, QChar(u'ž'));
}

Player storedPlayer() { return {"p1", "Eva", "Eva", "Králová", "", "", "", Gender::female, DateTime::now()}; }

// Each field goes through two dialogs: the first tries to lengthen the text and saves it
// unchanged, the second shortens it step by step down to the limit and saves that.
TEST(StoredTextsTest, AStoredTextOverItsLimitOpensWholeAndMayBeKeptOrShortenedButNotLengthened) {
    for (const StoredText& s : storedTexts) {
        SCOPED_TRACE(s.fieldName);
        const QString old = overLimit(s);
        // With a limit of 25 this is "37/25".
        const QString count = QStringLiteral("%1/%2").arg(s.limit + 12).arg(s.limit);
        Player player = storedPlayer();
        player.*s.text = old.toStdString();

        {
            PlayerDialog dialog(player, nullptr);
            dialog.show();
            auto* field = dialog.findChild<Field*>(QString::fromLatin1(s.fieldName));
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->text(), old) << "nothing was cut on opening";
            EXPECT_EQ(accessibleValue(field->input()), old);
            QLabel* counter = counterIn(field);
            ASSERT_NE(counter, nullptr);
            EXPECT_EQ(counter->text(), count);
            EXPECT_TRUE(inErrorColour(counter));
            EXPECT_TRUE(field->error()->isVisible());
            EXPECT_EQ(field->error()->text(), "Nad limit. Lze ponechat či zkrátit.");
            // The language changes while the dialog is open, so the message already showing must
            // be translated in place. Czech is set back because the next field's checks expect it.
            AppLocale::setLanguage(AppLanguage::english);
            EXPECT_EQ(field->error()->text(), "Over the limit. Keep or shorten it.");
            AppLocale::setLanguage(AppLanguage::czech);

            typeAtEnd(field->input(), QStringLiteral("xy"));
            EXPECT_EQ(field->text(), old) << "typing more is refused";
            // This path sends no key events, so a refusal that handled typing alone would miss it.
            QAccessibleInterface* control = QAccessible::queryAccessibleInterface(field->input());
            control->setText(QAccessible::Value, old + QStringLiteral("xy"));
            EXPECT_EQ(field->text(), old) << "so is a longer text from an accessibility tool";

            dialog.findChild<QPushButton*>("save")->click();
            ASSERT_FALSE(dialog.isVisible()) << "the unchanged text is saved";
            EXPECT_EQ(qs(dialog.result().*s.text), old);
        }
        {
            PlayerDialog dialog(player, nullptr);
            dialog.show();
            auto* field = dialog.findChild<Field*>(QString::fromLatin1(s.fieldName));
            typeAtEnd(field->input(), QString());
            QTest::keyClick(field->input(), Qt::Key_Backspace);
            EXPECT_EQ(field->text(), old.chopped(1));
            EXPECT_EQ(counterIn(field)->text(), QStringLiteral("%1/%2").arg(s.limit + 11).arg(s.limit));
            EXPECT_TRUE(field->error()->isVisible()) << "still over the limit";
            // One character was removed, so there is room for x but not for y: with a limit of 25,
            // from 36 back to 37.
            typeAtEnd(field->input(), QStringLiteral("xy"));
            EXPECT_EQ(field->text(), old.chopped(1) + QStringLiteral("x")) << "up to the stored length";

            // A text of exactly the limit counts as within it, so both the error colour and the
            // message must go.
            QAccessible::queryAccessibleInterface(field->input())->setText(QAccessible::Value, old.left(s.limit));
            EXPECT_EQ(counterIn(field)->text(), QStringLiteral("%1/%1").arg(s.limit));
            EXPECT_FALSE(inErrorColour(counterIn(field)));
            EXPECT_FALSE(field->error()->isVisible());
            dialog.findChild<QPushButton*>("save")->click();
            ASSERT_FALSE(dialog.isVisible());
            EXPECT_EQ(qs(dialog.result().*s.text), old.left(s.limit));
        }
    }
}

// Where a longer text cannot be kept (a tournament being created), the program's
// text still shows whole, but the field refuses it until it is shortened.
TEST(StoredTextsTest, AFieldShowsAnyTextTheProgramSetsWholeAndRefusesItOverTheLimit) {
    // No player is passed, so there is no stored text whose length the field could allow.
    PlayerDialog dialog(std::nullopt, nullptr);
    dialog.show();
    auto* club = dialog.findChild<Field*>("club");
    // The name is filled in so that the club is what holds up saving.
    dialog.displayName()->setText(QStringLiteral("Eva"));
    club->setText(QString(70, QChar(u'k')));
    EXPECT_EQ(club->text(), QString(70, QChar(u'k')));
    EXPECT_EQ(club->error()->text(), "Klub / tým může mít nejvýše 60 znaků.");
    dialog.findChild<QPushButton*>("save")->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), club->input());
}

class StoredAchievementTest : public TournamentPageTest {};

TEST_F(StoredAchievementTest, TheCellCountsItsCharactersAndKeepsALongerStoredTextWhole) {
    Tournament t = createdTournament(TournamentSystem::roundRobin, 4);
    t.sport = "Stolní tenis";
    const QString old(70, QChar(u'č'));
    t.participants[0].customAchievements = {old.toStdString(), "", ""};
    TournamentPage* page = open(t);
    openStartingList(page, page->session());
    auto* dialog = page->findChild<StartingListDialog*>();
    // The later checks of visibility and geometry need a window that is really shown.
    ASSERT_TRUE(dialog && QTest::qWaitForWindowExposed(dialog));

    // Opens the editor of the row's custom1 cell; the result is nullptr if the cell's widget is
    // not a QLineEdit.
    const auto editCell = [&](int row) {
        const QModelIndex index = dialog->model()->index(row, dialog->model()->columnOf(Statistic::custom1));
        dialog->view()->setCurrentIndex(index);
        dialog->view()->edit(index);
        return qobject_cast<QLineEdit*>(dialog->view()->indexWidget(index));
    };

    QLineEdit* editor = editCell(0);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), old) << "nothing was cut on opening";
    EXPECT_EQ(accessibleValue(editor), old);
    QLabel* counter = counterIn(editor);
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->isVisible());
    EXPECT_EQ(counter->text(), "70/60");
    EXPECT_TRUE(inErrorColour(counter));
    EXPECT_EQ(editor->toolTip(), "Text může mít nejvýše 60 znaků.");
    typeAtEnd(editor, QStringLiteral("x"));
    EXPECT_EQ(editor->text(), old) << "typing more is refused";
    EXPECT_LE(counter->geometry().right(), editor->rect().right()) << "the counter sits inside the cell";
    editor = editCell(1);
    ASSERT_NE(editor, nullptr);
    counter = counterIn(editor);
    EXPECT_EQ(counter->text(), "0/60");
    // Of 61 keys the last is refused, and a full 60/60 is not yet an error.
    QTest::keyClicks(editor, QString(61, QChar(u'a')));
    EXPECT_EQ(editor->text(), QString(60, QChar(u'a')));
    EXPECT_EQ(counter->text(), "60/60");
    EXPECT_FALSE(inErrorColour(counter));
    EXPECT_TRUE(editor->toolTip().isEmpty());

    // The stored text may be kept or shortened, never made longer.
    EntriesModel* model = dialog->model();
    // From here the model is tested directly, without an editor: 71 characters are refused, the
    // stored 70 accepted, and so are 65, although the limit is 60.
    const QModelIndex cell = model->index(0, model->columnOf(Statistic::custom1));
    EXPECT_FALSE(model->setData(cell, old + u'x', Qt::EditRole)) << "longer than stored";
    EXPECT_TRUE(model->setData(cell, old, Qt::EditRole)) << "kept as it is";
    EXPECT_TRUE(model->setData(cell, old.left(65), Qt::EditRole)) << "shortened, still over the limit";
    page->session().storeTyped();
    // The session may still be busy after storeTyped, so the tournament is read once it is idle,
    // with five seconds as the longest wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->session().busy(); }, 5000));
    EXPECT_EQ(page->session().tournament().participants[0].customAchievements[0], old.left(65).toStdString());
}

}  // namespace
}  // namespace arvelo::test
