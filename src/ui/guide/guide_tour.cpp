/*
 * Steps through a tour by keeping a step number and a visible flag and letting redraw() build the
 * card from them. Each move changes that state first and then redraws, so the old card is thrown
 * away and a new one made for the step. The card's buttons come back here through the actions, and
 * closing also queues the seen mark on the database worker.
 */
#include "ui/guide/guide_tour.h"

#include <QApplication>
#include <QWidget>

#include "ui/db/database_worker.h"
#include "ui/guide/guide_settings.h"

namespace arvelo {

GuideTour::GuideTour(QWidget* screen, DatabaseWorker& database, Setting seen, Steps steps)
    : QObject(screen), screen_(screen), database_(database), seen_(seen), steps_(std::move(steps)) {}

void GuideTour::startIfDue() {
    database_.run(
        this, [seen = seen_](AppDatabase& db) { return tourDue(db, seen); },
        [this](bool due) {
            if (due) start();
        });
}

void GuideTour::start() {
    QWidget* focus = QApplication::focusWidget();
    // When the tour is started again from its own card, the earlier place is kept, because the
    // focused widget goes away with the card.
    if (!overlay_ || !overlay_->isAncestorOf(focus)) focusBefore_ = focus;
    step_ = 0;
    visible_ = true;
    redraw();
}

void GuideTour::back() {
    if (step_ >= 1) {
        --step_;
        redraw();
    }
}

void GuideTour::next() {
    // With three steps, next() at step 2 closes the tour. The cast to int comes before the
    // subtraction, so an empty list gives 0 >= -1 and closes too, where an unsigned size would
    // wrap round.
    if (step_ >= static_cast<int>(steps_().size()) - 1) {
        close();
        return;
    }
    ++step_;
    redraw();
}

void GuideTour::close() {
    visible_ = false;
    redraw();
    database_.run(this, [seen = seen_](AppDatabase& db) { db.setSetting(seen, true); });
}

void GuideTour::disable() {
    close();
    // Queued after the seen mark from close(); switching off does not clear that mark.
    saveGuidesEnabled(database_, this, false);
}

void GuideTour::redraw() {
    if (overlay_) {
        overlay_->hide();
        // The call may come from one of this card's own actions, so the card must outlive it and
        // is deleted later from the event loop.
        overlay_->deleteLater();
        overlay_ = nullptr;
    }
    if (!visible_) {
        // Back where the keyboard was, so that typing goes on there (a key on
        // the screen's first control, its back button, would leave it);
        // without such a place, on the screen rather than on a control.
        if (focusBefore_ && screen_->isAncestorOf(focusBefore_) && focusBefore_->isVisible() &&
            focusBefore_->isEnabled())
            focusBefore_->setFocus(Qt::OtherFocusReason);
        else
            screen_->setFocus();
        focusBefore_ = nullptr;
        return;
    }
    GuideActions actions;
    if (step_ >= 1) actions.back = [this] { back(); };
    actions.next = [this] { next(); };
    actions.close = [this] { close(); };
    actions.disable = [this] { disable(); };
    overlay_ = new GuideOverlay(steps_(), step_, std::move(actions), screen_);
    if (QWidget* next = overlay_->findChild<QWidget*>(QStringLiteral("guideNext"))) next->setFocus();
}

}  // namespace arvelo
