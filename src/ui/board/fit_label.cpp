#include "ui/board/fit_label.h"

#include <QEvent>
#include <QPainter>

namespace arvelo::board {

FitLabel::FitLabel(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The picture and the paper beside it cover the whole label.
    setAttribute(Qt::WA_OpaquePaintEvent);
    speaksText();
}

void FitLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    stale_ = true;
    update();
    spokenTextChanged(this);
}

void FitLabel::setAlignment(Qt::Alignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    update();
}

QSize FitLabel::sizeHint() const { return minimumSizeHint(); }

QSize FitLabel::minimumSizeHint() const {
    const QMargins m = contentsMargins();
    return {1, QFontMetrics(font()).height() + m.top() + m.bottom()};
}

void FitLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) stale_ = true;
    QWidget::changeEvent(event);
}

void FitLabel::resizeEvent(QResizeEvent* event) {
    stale_ = true;
    QWidget::resizeEvent(event);
}

void FitLabel::paintEvent(QPaintEvent*) {
    // A window moved to a screen of another pixel density repaints without a resize.
    if (stale_ || qRound(devicePixelRatioF() * 100) != look_.ratio) {
        stale_ = false;
        if (look_.font != font()) look_.setFont(font());
        look_.ink = palette().color(QPalette::WindowText).rgba();
        look_.paper = palette().color(QPalette::Window).rgba();
        look_.width = contentsRect().width();
        look_.height = contentsRect().height();
        look_.ratio = qRound(devicePixelRatioF() * 100);
        picture_ = textPicture(text_, look_);
    }
    QPainter painter(this);
    const QRect room = contentsRect();
    if (room != rect()) painter.fillRect(rect(), QColor::fromRgba(look_.paper));
    paintLine(painter, room, picture_, alignment_, look_.paper);
}

}  // namespace arvelo::board
