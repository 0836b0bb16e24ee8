// The shared choice and yes/no dialogs: what chooses, what only dismisses,
// and that names inside them are shown as typed.

#include <QLabel>
#include <QListView>
#include <QPushButton>

#include "i18n/localization.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui_fixture.h"

namespace arvelo::test {
namespace {

// Opens the choice and confirmation dialogs over a plain owner window, answers them with simulated
// mouse and key events, and checks what is called back. Each test opens a dialog through a free
// function, fetches it with openDialog() as a child of owner_, and answers it. Rounds in a loop
// share the same owner, so settle() runs the deferred deletes between them and the next search
// cannot return the previous dialog. The language is shared state, set to Czech before and after
// each test.
class ChoiceDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppLocale::setLanguage(AppLanguage::czech);
        owner_.resize(800, 600);
        owner_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner_));
    }
    void TearDown() override {
        AppLocale::setLanguage(AppLanguage::czech);
        settle();
    }

    // Finds the dialog by its type among the children of owner_. An ASSERT cannot be used in a
    // function that returns a value, so a missing dialog is only recorded here and comes back as
    // null; callers must check it before going on.
    template <class T>
    T* openDialog() {
        T* dialog = owner_.findChild<T*>();
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        }
        return dialog;
    }

    // processEvents() alone does not run deferred deletes when no event loop is active, so they
    // are sent explicitly first.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // The point is in viewport coordinates, so the click has to go to list->viewport(), not to the
    // list.
    QPoint centreOfRow(QListView* list, int row) { return list->visualRect(list->model()->index(row, 0)).center(); }

    QWidget owner_;
};

enum class Answer { clickSecond, enterOnFirst, cancelButton, escape };

TEST_F(ChoiceDialogsTest, OnlyAChosenLineCallsBackWithItsIndex) {
    const struct {
        Answer answer;
        // No value means that the callback must not run at all.
        std::optional<int> expected;
    } cases[] = {
        {Answer::clickSecond, 1},
        {Answer::enterOnFirst, 0},
        {Answer::cancelButton, std::nullopt},
        {Answer::escape, std::nullopt},
    };
    for (const auto& c : cases) {
        // A list rather than a single value, so that a callback that runs twice for one answer
        // fails the comparison too.
        std::vector<int> calls;
        chooseOne(&owner_, "Vyberte volné stanoviště", {"Terč 1", "Terč 2", "Terč 3"},
                  [&calls](int index) { calls.push_back(index); });
        auto* dialog = openDialog<ChoiceDialog>();
        ASSERT_NE(dialog, nullptr);
        QListView* list = dialog->list();
        switch (c.answer) {
            case Answer::clickSecond:
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOfRow(list, 1));
                break;
            case Answer::enterOnFirst:
                EXPECT_TRUE(list->hasFocus());
                QTest::keyClick(list, Qt::Key_Return);
                break;
            case Answer::cancelButton:
                // The search names no particular button, so it relies on the cancel button being
                // the first push button found.
                QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
                break;
            case Answer::escape:
                QTest::keyClick(list, Qt::Key_Escape);
                break;
        }
        // Checked before settle(), after which the pointer may no longer be used.
        EXPECT_FALSE(dialog->isVisible());
        settle();
        EXPECT_EQ(owner_.findChild<ChoiceDialog*>(), nullptr) << "the dialog is released after it closes";
        if (c.expected)
            EXPECT_EQ(calls, std::vector<int>{*c.expected});
        else
            EXPECT_TRUE(calls.empty());
    }
}

TEST_F(ChoiceDialogsTest, LinesAreShownAsGivenInEveryLanguage) {
    AppLocale::setLanguage(AppLanguage::english);
    // "P" and "Zrušit" are Czech texts with an English row; as names they stay as typed.
    chooseOne(&owner_, "Kdo nenastoupil?", {"P", "Zrušit", "<b>Jan</b>"}, [](int) {});
    auto* dialog = openDialog<ChoiceDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Who did not show up?");
    EXPECT_EQ(dialog->list()->accessibleName(), "Who did not show up?");
    QAbstractItemModel* model = dialog->list()->model();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->index(0, 0).data().toString(), "P");
    EXPECT_EQ(model->index(1, 0).data().toString(), "Zrušit");
    // The tags must still be in the text: a name with markup is data, not formatting.
    EXPECT_EQ(model->index(2, 0).data().toString(), "<b>Jan</b>");
    // Every line is visible without scrolling the list itself.
    EXPECT_GE(dialog->list()->height(), dialog->list()->visualRect(model->index(2, 0)).bottom());
    dialog->reject();
}

TEST_F(ChoiceDialogsTest, ConfirmationRunsOnlyAfterYes) {
    // Each round opens a new dialog with its own counter, so one answer cannot hide the effect of
    // another.
    for (const char* answer : {"yes", "no", "escape"}) {
        int yes = 0;
        confirmAction(&owner_, "Potvrdit kontumaci", QStringLiteral("Opravdu kontumovat účastníka <i>Eva</i>?"),
                      "Zrušit", "Potvrdit kontumaci", [&yes] { ++yes; });
        auto* dialog = openDialog<ConfirmDialog>();
        ASSERT_NE(dialog, nullptr);
        auto* question = dialog->findChild<QLabel*>("question");
        EXPECT_EQ(question->text(), "Opravdu kontumovat účastníka <i>Eva</i>?");
        EXPECT_EQ(question->textFormat(), Qt::PlainText);
        EXPECT_TRUE(dialog->noButton()->hasFocus()) << "Enter out of habit answers no";
        if (std::string(answer) == "yes")
            QTest::mouseClick(dialog->yesButton(), Qt::LeftButton);
        else if (std::string(answer) == "no")
            QTest::keyClick(dialog->noButton(), Qt::Key_Return);
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible()) << answer;
        EXPECT_EQ(yes, std::string(answer) == "yes" ? 1 : 0) << answer;
        settle();
    }
}

}  // namespace
}  // namespace arvelo::test
