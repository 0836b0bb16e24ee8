// The dialog base: it fits small screens, focuses the first field, and
// answers Enter and Escape as a keyboard user expects.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "ui/widgets/dialog.h"
#include "ui_fixture.h"

namespace arvelo::test {
namespace {

// Fills a bare Dialog with fields and actions, opens it over the application window and checks
// focus, keys, size and scrolling. Each test adds its content before open(), because the first
// focus and the size are judged on the finished dialog. Checks start only after the window is
// exposed, and keys are sent to the widget that would hold the focus, so that the dialog's own
// handling decides what they do.
class DialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        start();
        dialog_ = new Dialog(app_.get(), "Nový hráč");
        dialog_->setAttribute(Qt::WA_DeleteOnClose);
    }

    void TearDown() override {
        // The dialog deletes itself when closed, and the QPointer then reads null, so this is
        // harmless whether or not a test has closed it.
        delete dialog_.data();
        UiTest::TearDown();
    }

    QPointer<Dialog> dialog_;
};

TEST_F(DialogTest, FirstFieldTakesTheFocusAndEnterPressesTheDefaultButton) {
    // Placed before the line edit on purpose: the focus must pass over a button for the first
    // field.
    auto* button = new QPushButton(QStringLiteral("x"));
    dialog_->body()->addWidget(button);
    auto* name = new QLineEdit;
    dialog_->body()->addWidget(name);
    dialog_->body()->addWidget(new QComboBox);
    QPushButton* cancel = dialog_->addAction("Zrušit");
    QPushButton* save = dialog_->addAction("Uložit", true);
    QSignalSpy saved(save, &QPushButton::clicked);
    QSignalSpy cancelled(cancel, &QPushButton::clicked);
    dialog_->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_));

    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Nový hráč"));
    EXPECT_EQ(dialog_->focusWidget(), name);
    QTest::keyClicks(name, QStringLiteral("Eva"));
    EXPECT_EQ(name->text(), QStringLiteral("Eva"));
    // Sent to the line edit, not to the button, so the dialog has to pass Enter on to its default
    // action.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(cancelled.count(), 0);

    // With another button focused, Enter must press that one and not the default, so the count for
    // saving stays at 1. Key_Enter is the keypad key, while Key_Return above is the main one.
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Enter);
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(saved.count(), 1);
}

TEST_F(DialogTest, WithoutFieldsTheFirstControlTakesTheFocusAndEscapeRejects) {
    // A label takes no focus, which leaves the action button as the first control that can.
    dialog_->body()->addWidget(new QLabel(QStringLiteral("Text")));
    QPushButton* close = dialog_->addAction("Zavřít", true);
    QSignalSpy rejected(dialog_.data(), &QDialog::rejected);
    dialog_->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_));
    EXPECT_EQ(dialog_->focusWidget(), close);

    QTest::keyClick(dialog_->focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(rejected.count(), 1);
}

TEST_F(DialogTest, NeverTallerOrWiderThanTheScreenAndTheActionsStayVisible) {
    // Sixty fields and a line of 400 wide letters ask for far more room than a usual screen has,
    // in both directions.
    for (int i = 0; i < 60; ++i) dialog_->body()->addWidget(new QLineEdit);
    auto* wide = new QLabel(QString(400, QLatin1Char('W')));
    dialog_->body()->addWidget(wide);
    QPushButton* save = dialog_->addAction("Uložit", true);
    dialog_->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_));

    const QRect area = dialog_->screen()->availableGeometry();
    EXPECT_LE(dialog_->height(), area.height());
    EXPECT_LE(dialog_->width(), area.width());
    // The button's corner is translated into dialog coordinates, because its own position is
    // relative to its direct parent. The whole button must lie inside, not just a part of it.
    const QRect saveArea(save->mapTo(dialog_, QPoint(0, 0)), save->size());
    EXPECT_TRUE(dialog_->rect().contains(saveArea));
}

// A field below the visible part of a long body scrolls into view when it is
// given the focus other than by Tab (by a screen reader, say).
TEST_F(DialogTest, AFieldFocusedBelowTheVisiblePartScrollsIntoView) {
    QList<QLineEdit*> fields;
    for (int i = 0; i < 40; ++i) {
        fields << new QLineEdit;
        dialog_->body()->addWidget(fields.back());
    }
    dialog_->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_));
    auto* body = dialog_->findChild<QScrollArea*>("dialogBody");
    ASSERT_GT(body->verticalScrollBar()->maximum(), 0) << "the body must scroll for this test";
    EXPECT_EQ(body->verticalScrollBar()->value(), 0);
    // Not the last of the 40 fields but the 31st, far enough down to start outside the visible
    // part.
    QLineEdit* last = fields.at(30);
    // Where the typing goes (a line's cursor) comes into view, as Tab brings it.
    const auto inView = [body, last] {
        // The cursor rectangle is in the field's coordinates, so its corner is mapped to the
        // viewport before the comparison.
        const QRect cursor = last->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        return body->viewport()->rect().contains(QRect(last->mapTo(body->viewport(), cursor.topLeft()), cursor.size()));
    };
    // Has to be false first, or the check after setFocus() would prove nothing.
    EXPECT_FALSE(inView());
    last->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(inView());
}

}  // namespace
}  // namespace arvelo::test
