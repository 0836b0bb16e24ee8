/*
 * Plays the intro and then gives way to the home page. The first show starts a single-shot timer
 * and, one pass of the event loop later, the movie; the movie's last frame starts the fade of the
 * slogan. Only the timer ends the page, so it moves on even if the animation never gets to its
 * last frame.
 */
#include "ui/splash/splash_page.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMovie>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include "ui/app/assets.h"
#include "ui/app/theme.h"
#include "ui/home/home_page.h"
#include "ui/nav/navigator.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {
// The shipped animation is drawn at this width.
constexpr int animationWidth = 640;
constexpr int fadeMilliseconds = 400;
}  // namespace

SplashPage::SplashPage(AppContext& context, QWidget* parent)
    : Page(context, parent),
      movie_(new QMovie(assetPath(QStringLiteral("intro.gif")), QByteArray(), this)),
      slogan_(new TrLabel("ZDARMA • OFFLINE • BEZ REGISTRACE")) {
    setObjectName(QStringLiteral("splash"));
    QPalette dark = palette();
    dark.setColor(QPalette::Window, theme::color(theme::splashBackground));
    setPalette(dark);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    auto* animation = new QLabel;
    animation->setObjectName(QStringLiteral("intro"));
    animation->setAlignment(Qt::AlignCenter);
    animation->setFixedWidth(animationWidth);
    animation->setMovie(movie_);
    layout->addWidget(animation, 0, Qt::AlignCenter);
    slogan_->setObjectName(QStringLiteral("splashSlogan"));
    auto* fade = new QGraphicsOpacityEffect(slogan_);
    // Transparent rather than hidden, so the slogan keeps its place in the layout and the
    // animation does not jump when it appears.
    fade->setOpacity(0);
    slogan_->setGraphicsEffect(fade);
    layout->addWidget(slogan_, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    connect(movie_, &QMovie::frameChanged, this, &SplashPage::showSlogan);
    timer_.setObjectName(QStringLiteral("splashTimer"));
    timer_.setSingleShot(true);
    timer_.setInterval(durationMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &SplashPage::finish);
}

void SplashPage::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    // A widget can be shown more than once; the flag keeps a later show from restarting the timer.
    if (!shown_) {
        shown_ = true;
        timer_.start();
        // Reading and decoding the animation waits until the window is on
        // the screen: the program's first frame comes sooner.
        QTimer::singleShot(0, movie_, &QMovie::start);
    }
}

void SplashPage::showSlogan(int frame) {
    // Frames count from 0, so with 60 frames the slogan waits for frame 59.
    if (frame != movie_->frameCount() - 1) return;
    // A looping movie would reach its last frame again and start a second fade.
    disconnect(movie_, &QMovie::frameChanged, this, &SplashPage::showSlogan);
    auto* animation = new QPropertyAnimation(slogan_->graphicsEffect(), "opacity", this);
    animation->setDuration(fadeMilliseconds);
    // No start value is set, so the fade begins at the current opacity, 0.
    animation->setEndValue(1.0);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void SplashPage::finish() {
    movie_->stop();
    navigator().replace(new HomePage(context()));
}

}  // namespace arvelo
