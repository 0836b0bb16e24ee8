#include "ui/widgets/snackbar.h"

#include <QEvent>
#include <QHBoxLayout>

#include "ui/app/theme.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {
constexpr int displayMilliseconds = 4000;
constexpr int margin = 24;
constexpr int widestMessage = 640;
}  // namespace

Snackbar& Snackbar::of(QWidget* widget) {
    QWidget* window = widget->window();
    if (auto* existing = window->findChild<Snackbar*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new Snackbar(window);
}

Snackbar::Snackbar(QWidget* window) : QFrame(window), label_(new TrLabel) {
    setObjectName(QStringLiteral("snackbar"));
    label_->setWordWrap(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(label_);
    timer_.setSingleShot(true);
    timer_.setInterval(displayMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
    window->installEventFilter(this);
    hide();
}

void Snackbar::showMessage(std::string czech, Kind kind) {
    kind_ = kind;
    const QRgb background = kind == Kind::error ? theme::errorRed : theme::successDark;
    setStyleSheet(QStringLiteral("QFrame#snackbar { background: %1; border-radius: 6px; } QLabel { color: white; }")
                      .arg(theme::css(background)));
    label_->setCzech(std::move(czech));
    place();
    show();
    raise();
    timer_.start();
}

QString Snackbar::text() const {
    return label_->text();
}

bool Snackbar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    if (watched == parentWidget() && event->type() == QEvent::ChildAdded && isVisible())
        raise();
    return QFrame::eventFilter(watched, event);
}

void Snackbar::place() {
    const QWidget* window = parentWidget();
    const int width = qMin(widestMessage, window->width() - 2 * margin);
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry((window->width() - width) / 2, window->height() - height - margin, width, height);
}

}  // namespace arvelo
