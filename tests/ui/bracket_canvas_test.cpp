// The scrolling bracket canvas: opening position and focus, panning by a
// mouse or finger drag and by the keys, and painting only what is in view.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QScroller>
#include <QTest>

#include "i18n/localization.h"
#include "tournament_fixture.h"
#include "ui/bracket/bracket_canvas.h"

using namespace arvelo;
using namespace arvelo::bracket;

namespace {

class BracketCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppLocale::setLanguage(AppLanguage::czech);
        canvas_.resize(700, 450);
        canvas_.setDrawing(doubleBracket(test::createdTournament(TournamentSystem::doubleElimination, 13)));
        canvas_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas_));
        // The canvas takes the focus after its first frame, which opens it at its place.
        ASSERT_TRUE(QTest::qWaitFor([this] { return canvas_.hasFocus(); }, 5000));
    }

    QScrollBar* horizontal() { return canvas_.horizontalScrollBar(); }
    QScrollBar* vertical() { return canvas_.verticalScrollBar(); }

    BracketCanvas canvas_;
};

TEST_F(BracketCanvasTest, OpensOnTheWinnersFirstRoundAndTakesTheFocus) {
    const double focusX = *canvas_.drawing().focusX;
    EXPECT_EQ(horizontal()->value(), qRound(focusX - canvas_.viewport()->width() / 2.0));
    EXPECT_EQ(vertical()->value(), 0);
    EXPECT_EQ(horizontal()->maximum(), qRound(canvas_.drawing().canvas.width()) - canvas_.viewport()->width());
    EXPECT_TRUE(canvas_.hasFocus());
    EXPECT_EQ(canvas_.accessibleName(), "Pavouk");
}

TEST_F(BracketCanvasTest, DraggingWithTheMouseOrAFingerPansTheDrawing) {
    QWidget* view = canvas_.viewport();
    QPointingDevice* screen = QTest::createTouchDevice();
    QScroller* scroller = QScroller::scroller(view);
    const auto drag = [&](bool finger) {
        QPoint at(500, 350);
        if (finger) {
            QTest::touchEvent(view, screen).press(0, at, view);
        } else {
            QTest::mousePress(view, Qt::LeftButton, {}, at);
        }
        for (int step = 0; step < 12; ++step) {
            at -= QPoint(25, 15);
            const QPoint before = canvas_.scrollPosition();
            if (finger) {
                QTest::touchEvent(view, screen).move(0, at, view);
            } else {
                QTest::mouseMove(view, at);
            }
            // The scroller moves the drawing on its own frame timer, not at once.
            if (!QTest::qWaitFor([&] { return canvas_.scrollPosition() != before; }, 5000)) return false;
        }
        if (finger) {
            QTest::touchEvent(view, screen).release(0, at, view);
        } else {
            QTest::mouseRelease(view, Qt::LeftButton, {}, at);
        }
        return QTest::qWaitFor([scroller] { return scroller->state() == QScroller::Inactive; }, 5000);
    };
    for (const bool finger : {false, true}) {
        SCOPED_TRACE(finger ? "finger" : "mouse");
        horizontal()->setValue(0);
        vertical()->setValue(0);
        ASSERT_TRUE(drag(finger));
        // Dragging to the upper left moves the drawing with the pointer, so the view goes right and down.
        EXPECT_GT(canvas_.scrollPosition().x(), 150);
        EXPECT_GT(canvas_.scrollPosition().y(), 90);
    }
}

TEST_F(BracketCanvasTest, KeysScrollByStepPageAndToTheEnds) {
    horizontal()->setValue(100);
    vertical()->setValue(100);
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        QPoint expected;
    } cases[] = {
        {Qt::Key_Right, {}, {140, 100}},
        {Qt::Key_Down, {}, {140, 140}},
        {Qt::Key_Left, {}, {100, 140}},
        {Qt::Key_Up, {}, {100, 100}},
        {Qt::Key_PageDown, {}, {100, 100 + canvas_.viewport()->height()}},
        {Qt::Key_End, {}, {horizontal()->maximum(), 100 + canvas_.viewport()->height()}},
        {Qt::Key_Home, {}, {0, 100 + canvas_.viewport()->height()}},
        {Qt::Key_End, Qt::ControlModifier, {horizontal()->maximum(), vertical()->maximum()}},
        {Qt::Key_Home, Qt::ControlModifier, {0, 0}},
    };
    for (const auto& c : cases) {
        QTest::keyClick(&canvas_, static_cast<Qt::Key>(c.key), c.modifiers);
        EXPECT_EQ(canvas_.scrollPosition(), c.expected) << QKeySequence(c.key | c.modifiers).toString().toStdString();
    }
}

TEST_F(BracketCanvasTest, AResizedOrSmallerDrawingKeepsThePositionWhereItStillFits) {
    horizontal()->setValue(400);
    vertical()->setValue(500);
    canvas_.setDrawing(doubleBracket(test::createdTournament(TournamentSystem::doubleElimination, 13)));
    EXPECT_EQ(canvas_.scrollPosition(), QPoint(400, 500));
    // Four entrants: a drawing of the minimum height, so the view goes up as far as needed.
    canvas_.setDrawing(doubleBracket(test::createdTournament(TournamentSystem::doubleElimination, 4)));
    EXPECT_EQ(canvas_.scrollPosition().x(), 400);
    EXPECT_LT(vertical()->maximum(), 500);
    EXPECT_EQ(canvas_.scrollPosition().y(), vertical()->maximum());
}

TEST_F(BracketCanvasTest, ALanguageSwitchPaintsTheTextsInTheNewLanguage) {
    const QImage czech = canvas_.viewport()->grab().toImage();
    AppLocale::setLanguage(AppLanguage::english);
    const QImage switched = canvas_.viewport()->grab().toImage();
    // A canvas made in English over the same part of the same drawing.
    BracketCanvas english;
    english.resize(canvas_.size());
    english.setDrawing(canvas_.drawing());
    english.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&english));
    // Its first frame opens it at its own place; the position set after it holds.
    english.viewport()->grab();
    english.horizontalScrollBar()->setValue(horizontal()->value());
    english.verticalScrollBar()->setValue(vertical()->value());
    const QImage fresh = english.viewport()->grab().toImage();
    AppLocale::setLanguage(AppLanguage::czech);
    EXPECT_NE(switched, czech);
    EXPECT_EQ(switched, fresh);
}

TEST(BracketPicture, PaintsOnlyThePartsThatMeetTheExposedArea) {
    AppLocale::setLanguage(AppLanguage::czech);
    const auto geometry = singleBracket(test::createdTournament(TournamentSystem::singleElimination, 8));
    const BracketPicture picture(geometry, QFont());
    QImage image(geometry.canvas.toSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QRectF first = geometry.cards.front().rect;
    const QRectF last = geometry.cards.back().rect;
    {
        QPainter painter(&image);
        picture.paint(painter, first.adjusted(-2, -2, 2, 2));
    }
    EXPECT_NE(image.pixel(first.center().toPoint()), 0u);
    EXPECT_EQ(image.pixel(last.center().toPoint()), 0u) << "the final is out of view";
}

}  // namespace
