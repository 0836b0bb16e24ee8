#include "ui/guide/guide_tour.h"

#include <QApplication>
#include <QWidget>

#include "ui/guide/guide_settings.h"

namespace arvelo {

GuideTour::GuideTour(QWidget* screen, DatabaseWorker& database, const char* seenKey, Steps steps)
    : QObject(screen), screen_(screen), database_(database), seenKey_(seenKey), steps_(std::move(steps)) {}

void GuideTour::startIfDue() {
    guideSettings(database_, this, [this](const Json& settings) {
        if (guidesEnabled(settings) && !tourSeen(settings, seenKey_)) start();
    });
}

void GuideTour::start() {
    QWidget* focus = QApplication::focusWidget();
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
    saveGuideSetting(database_, this, seenKey_, true);
}

void GuideTour::disable() {
    close();
    saveGuideSetting(database_, this, guideEnabledKey, false);
}

void GuideTour::redraw() {
    if (overlay_) {
        overlay_->hide();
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
