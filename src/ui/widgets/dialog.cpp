/*
 * Base of the dialogs: a heading, a scrolling body that subclasses and callers fill through
 * body(), and a row of buttons from addAction(). Each time it goes from hidden to shown,
 * setVisible() first fits the size to the screen, then shows it and picks the focus. accept()
 * closes it unless holdAccept() has set a callback, which then decides when to close through
 * acceptNow().
 */
#include "ui/widgets/dialog.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/column.h"
#include "ui/widgets/screen_room.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {

// A scroll area that asks for the whole of its content; the dialog then
// limits itself to the screen and the area scrolls only when it must.
class BodyArea final : public QScrollArea {
public:
    // QScrollArea's own hint is capped at a size based on the font, which would make long bodies
    // scroll needlessly. The widget must be set before this is asked.
    QSize sizeHint() const override {
        const int frame = 2 * frameWidth();
        return widget()->sizeHint() + QSize(frame, frame);
    }
};

// Null gives false, which focusFirstField() relies on when nothing has the focus.
bool isField(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget);
}

}  // namespace

Dialog::Dialog(QWidget* parent, std::string czechTitle) : QDialog(parent) {
    // Captures a copy, because the heading below takes the string itself.
    onLanguageChange(this, [this, czechTitle] { setWindowTitle(trq(czechTitle)); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    auto* title = heading(std::move(czechTitle), 20);
    title->setObjectName(QStringLiteral("dialogTitle"));
    layout->addWidget(title);

    scroll_ = new BodyArea;
    scroll_->setObjectName(QStringLiteral("dialogBody"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("column"));
    body_ = new QVBoxLayout(content);
    body_->setContentsMargins(0, 0, 0, 0);
    scroll_->setWidget(content);
    followFocus(scroll_);
    layout->addWidget(scroll_, 1);

    actions_ = new QHBoxLayout;
    actions_->setSpacing(8);
    // The stretch comes first and pushes the buttons to the right, in the order they are added.
    actions_->addStretch(1);
    layout->addLayout(actions_);
}

QPushButton* Dialog::addAction(std::string czechText, bool isDefault) {
    auto* button = textButton(std::move(czechText), isDefault ? ButtonKind::filled : ButtonKind::text);
    button->setAutoDefault(true);
    button->setDefault(isDefault);
    actions_->addWidget(button);
    return button;
}

void Dialog::setVisible(bool visible) {
    // Sized while still hidden; showing a dialog that is already visible keeps its present size.
    if (visible && !isVisible()) fitToScreen();
    QDialog::setVisible(visible);
    if (visible) focusFirstField();
}

void Dialog::holdAccept(std::function<void()> confirmed) { confirmed_ = std::move(confirmed); }

void Dialog::accept() {
    // The callback replaces closing, so the dialog stays open until acceptNow() or reject(). An
    // empty function restores the usual behaviour.
    if (confirmed_) {
        confirmed_();
        return;
    }
    QDialog::accept();
}

void Dialog::acceptNow() { QDialog::accept(); }

void Dialog::fitToScreen() {
    // The body's wish follows its content, which may have changed since it was last asked.
    scroll_->updateGeometry();
    const QWidget* owner = parentWidget() ? parentWidget()->window() : this;
    const QSize limit = screenRoom(owner);
    setMaximumSize(limit);

    QSize wanted = sizeHint();
    // A body cut in height gets a scroll bar, which would take its width from the content. With a
    // hint of 600 x 1000, a limit of 1200 x 800 and a bar of 15, the dialog becomes 615 x 800.
    if (wanted.height() > limit.height()) wanted.rwidth() += scroll_->verticalScrollBar()->sizeHint().width();
    resize(wanted.boundedTo(limit));
}

void Dialog::focusFirstField() {
    // A field that already has the focus, say one chosen by a subclass, keeps it.
    if (isField(focusWidget())) return;
    QWidget* first = nullptr;
    // The focus chain is a ring, so the walk ends when it comes back to the dialog.
    for (QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain()) {
        if (!isAncestorOf(widget) || !widget->isVisibleTo(this) || !widget->isEnabled() ||
            !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        if (isField(widget)) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (!first) first = widget;
    }
    // With no field to go to, the first control that Tab reaches gets the focus, but only if
    // nothing else holds it.
    if (!focusWidget() && first) first->setFocus(Qt::OtherFocusReason);
}

}  // namespace arvelo
