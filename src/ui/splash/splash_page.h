#pragma once
// The intro animation on a dark background with the translated slogan
// fading in under it when the animation ends; replaced by the home screen
// seven seconds after it is first shown.

#include <QTimer>

#include "ui/nav/page.h"

class QMovie;

namespace arvelo {

class SplashPage : public Page {
    Q_OBJECT
public:
    static constexpr int durationMilliseconds = 7000;

    explicit SplashPage(AppContext& context, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void finish();
    void showSlogan(int frame);

    QMovie* movie_;
    QWidget* slogan_;
    QTimer timer_{this};
    bool shown_ = false;
};

}  // namespace arvelo
