#include "ui/splash/splash_page.h"

#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

#include "ui/app/assets.h"
#include "ui/app/theme.h"
#include "ui/home/home_page.h"
#include "ui/nav/navigator.h"

namespace arvelo {

namespace {
// The shipped animation is drawn at this width.
constexpr int animationWidth = 640;
}

SplashPage::SplashPage(AppContext& context, QWidget* parent)
    : Page(context, parent), movie_(new QMovie(assetPath(QStringLiteral("intro.gif")), QByteArray(), this)) {
    setObjectName(QStringLiteral("splash"));
    QPalette dark = palette();
    dark.setColor(QPalette::Window, theme::color(theme::splashBackground));
    setPalette(dark);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    auto* animation = new QLabel;
    animation->setObjectName(QStringLiteral("intro"));
    animation->setAlignment(Qt::AlignCenter);
    animation->setFixedWidth(animationWidth);
    animation->setMovie(movie_);
    layout->addWidget(animation, 0, Qt::AlignCenter);
    movie_->start();
    timer_.setObjectName(QStringLiteral("splashTimer"));
    timer_.setSingleShot(true);
    timer_.setInterval(durationMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &SplashPage::finish);
}

void SplashPage::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    if (!shown_) {
        shown_ = true;
        timer_.start();
    }
}

void SplashPage::finish() {
    movie_->stop();
    navigator().replace(new HomePage(context()));
}

}  // namespace arvelo
