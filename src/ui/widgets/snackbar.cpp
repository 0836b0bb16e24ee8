#include "ui/widgets/snackbar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <utility>

#include "ui/widgets/buttons.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {
constexpr int displayMilliseconds = 4000;
constexpr int displayWithActionMilliseconds = 8000;
constexpr int margin = 24;
constexpr int gap = 8;
constexpr int widestMessage = 640;

// A button that stays where it is: content of a scroll area can be scrolled
// out from under the message, so only the others must stay uncovered.
bool isFixedButton(const QWidget* button, const QWidget* window) {
    for (const QWidget* w = button->parentWidget(); w && w != window; w = w->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(w)) return false;
    return true;
}

// The part of an item view that shows rows; the empty rest of it is free.
QRect rowsArea(const QAbstractItemView* view) {
    const QAbstractItemModel* model = view->model();
    QRect rows;
    if (model && model->rowCount() > 0) {
        const QRect last = view->visualRect(model->index(model->rowCount() - 1, 0));
        rows = QRect(0, 0, view->viewport()->width(), last.isValid() ? last.bottom() + 1 : view->viewport()->height());
    }
    return rows.translated(view->viewport()->pos());
}

// What the user reads or uses: texts, pictures, controls and the rows of lists.
QRect contentArea(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text().trimmed().isEmpty() && label->pixmap().isNull() ? QRect() : label->rect();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) return rowsArea(view);
    if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
        qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget))
        return widget->rect();
    return {};
}

// Where the content of the window is shown, each part cut to what its
// scroll areas and parents let be seen.
QList<QRect> contentOf(QWidget* window, const QWidget* except) {
    QList<QRect> parts;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget == except || except->isAncestorOf(widget) || widget->window() != window)
            continue;
        const QRect area = contentArea(widget).intersected(widget->visibleRegion().boundingRect());
        if (!area.isEmpty()) parts.append(QRect(widget->mapTo(window, area.topLeft()), area.size()));
    }
    return parts;
}

// Moves the area up until it covers none of the obstacles.
QRect risenAbove(QRect area, const QList<QRect>& obstacles) {
    for (bool moved = true; moved && area.top() > 0;) {
        moved = false;
        for (const QRect& obstacle : obstacles) {
            if (obstacle.intersects(area.adjusted(0, -gap, 0, gap))) {
                area.moveBottom(obstacle.top() - gap - 1);
                moved = true;
            }
        }
    }
    return area;
}

}  // namespace

Snackbar& Snackbar::of(QWidget* widget) {
    QWidget* window = widget->window();
    if (auto* existing = window->findChild<Snackbar*>(QString(), Qt::FindDirectChildrenOnly)) return *existing;
    return *new Snackbar(window);
}

Snackbar::Snackbar(QWidget* window) : QFrame(window), label_(new TrLabel), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("snackbar"));
    setAttribute(Qt::WA_StyledBackground);
    label_->setWordWrap(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(label_, 1);
    timer_->setObjectName(QStringLiteral("snackbarTimer"));
    timer_->setSingleShot(true);
    timer_->setInterval(displayMilliseconds);
    connect(timer_, &QTimer::timeout, this, &QWidget::hide);
    window->installEventFilter(this);
    hide();
}

void Snackbar::showMessage(std::string czech, Kind kind) {
    if (isVisible()) emit dismissed();
    if (action_) action_->hide();
    onAction_ = nullptr;
    watchOwner(nullptr);
    timer_->setInterval(displayMilliseconds);
    display(std::move(czech), kind);
}

void Snackbar::showMessage(std::string czech, Kind kind, std::string czechAction, std::function<void()> action,
                           QWidget* owner) {
    if (isVisible()) emit dismissed();
    delete action_;
    action_ = textButton(std::move(czechAction), ButtonKind::text, this);
    layout()->addWidget(action_);
    connect(action_, &QPushButton::clicked, this, [this] {
        // The action may show a message of its own, which must stay.
        const std::function<void()> run = std::move(onAction_);
        onAction_ = nullptr;
        hide();
        if (run) run();
    });
    onAction_ = std::move(action);
    watchOwner(owner);
    timer_->setInterval(displayWithActionMilliseconds);
    // Tab from where the user is reaches the button at once.
    if (QWidget* focus = parentWidget()->focusWidget(); focus && focus != parentWidget())
        QWidget::setTabOrder(focus, action_);
    display(std::move(czech), kind);
}

QPushButton* Snackbar::actionButton() const { return action_ && !action_->isHidden() ? action_ : nullptr; }

void Snackbar::display(std::string czech, Kind kind) {
    kind_ = kind;
    setProperty("kind", kind == Kind::error ? "error" : "success");
    style()->unpolish(this);
    style()->polish(this);
    label_->setCzech(std::move(czech));
    place();
    show();
    raise();
    timer_->start();
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

QString Snackbar::text() const { return label_->text(); }

void Snackbar::watchOwner(QWidget* owner) {
    if (owner_) owner_->removeEventFilter(this);
    disconnect(ownerGone_);
    owner_ = owner;
    if (!owner) return;
    owner->installEventFilter(this);
    ownerGone_ = connect(owner, &QObject::destroyed, this, [this] {
        onAction_ = nullptr;
        hide();
    });
}

void Snackbar::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    releaseRoom();
    timer_->stop();
    emit dismissed();
}

bool Snackbar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) place();
    if (watched == parentWidget() && event->type() == QEvent::ChildAdded && isVisible()) raise();
    if (watched == owner_ && event->type() == QEvent::Hide && onAction_) {
        onAction_ = nullptr;
        hide();
    }
    return QFrame::eventFilter(watched, event);
}

void Snackbar::place() {
    QWidget* window = parentWidget();
    // As wide as its text, so that it covers as little as it can.
    const QMargins margins = layout()->contentsMargins();
    int natural = margins.left() + margins.right() + label_->fontMetrics().horizontalAdvance(label_->text()) + 2;
    if (actionButton()) natural += layout()->spacing() + action_->sizeHint().width();
    const int width = qMin(qMin(natural, widestMessage), window->width() - 2 * margin);
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    const int top = window->height() - height - margin;

    // Rise above every action button the message would cover, so that the
    // user can act (and retry) while it is shown.
    QList<QRect> buttons;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !isAncestorOf(button) && isFixedButton(button, window))
            buttons.append(QRect(button->mapTo(window, QPoint(0, 0)), button->size()));
    }
    // Where the lower half of the window has a free place, at the left, in the
    // middle or at the right, the message goes there, covering nothing.
    const QList<QRect> content = contentOf(window, this);
    const QList<QRect> obstacles = buttons + content;
    QRect best;
    const int lefts[] = {margin, (window->width() - width) / 2, window->width() - width - margin};
    for (const int left : lefts) {
        const QRect free = risenAbove(QRect(left, top, width, height), obstacles);
        if (free.top() >= window->height() / 2 && (best.isNull() || free.top() > best.top())) best = free;
    }
    const bool covers = best.isNull();
    if (covers) {
        // The content fills the lower half: the message covers as little of it
        // as it can, and the scrolling parts under it get room to scroll out
        // from under it.
        int least = -1;
        for (const int left : lefts) {
            const QRect candidate = risenAbove(QRect(left, top, width, height), buttons);
            int covered = 0;
            for (const QRect& part : content)
                covered += part.intersected(candidate).width() * part.intersected(candidate).height();
            if (least < 0 || covered < least) {
                least = covered;
                best = candidate;
            }
        }
    }
    setGeometry(best);
    if (covers)
        makeRoomBelow(best);
    else
        releaseRoom();
}

void Snackbar::makeRoomBelow(const QRect& area) {
    releaseRoom();
    QWidget* window = parentWidget();
    for (QScrollArea* scroll : window->findChildren<QScrollArea*>()) {
        QWidget* content = scroll->widget();
        if (!content || !scroll->isVisible() || isAncestorOf(scroll)) continue;
        const QRect view(scroll->viewport()->mapTo(window, QPoint(0, 0)), scroll->viewport()->size());
        if (!view.intersects(area)) continue;
        const int room = view.bottom() - area.top() + gap;
        QScrollBar* bar = scroll->verticalScrollBar();
        const bool atEnd = bar->value() == bar->maximum();
        QMargins margins = content->contentsMargins();
        margins.setBottom(margins.bottom() + room);
        content->setContentsMargins(margins);
        rooms_.append({scroll, room});
        // What was shown at the end stays in sight, above the message.
        if (atEnd) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            bar->setValue(bar->maximum());
        }
    }
}

void Snackbar::releaseRoom() {
    for (const auto& [scroll, room] : std::exchange(rooms_, {})) {
        if (!scroll || !scroll->widget()) continue;
        QMargins margins = scroll->widget()->contentsMargins();
        margins.setBottom(std::max(0, margins.bottom() - room));
        scroll->widget()->setContentsMargins(margins);
    }
}

}  // namespace arvelo
