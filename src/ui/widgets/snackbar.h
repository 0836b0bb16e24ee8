#pragma once
// The short message at the bottom of the window, above any action button
// there and, where the window has room, over none of its content. One per
// window; a new message replaces the one shown.

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>

class QPushButton;
class QScrollArea;

namespace arvelo {

class TrLabel;

class Snackbar : public QFrame {
    Q_OBJECT
public:
    enum class Kind { error, success };

    // The snackbar of the window that holds the widget, created on first use.
    static Snackbar& of(QWidget* widget);

    // Shows the Czech message, translated, for four seconds.
    void showMessage(std::string czech, Kind kind);
    // The same with a button beside the text (Czech, translated) that runs
    // the action and closes the message; shown for eight seconds. The button
    // is the next Tab stop after the control that has the focus. With an
    // owner, the message goes as soon as the owner is hidden or deleted: an
    // action offered by one screen is never run from another.
    void showMessage(std::string czech, Kind kind, std::string czechAction, std::function<void()> action,
                     QWidget* owner = nullptr);
    QString text() const;
    // The button of the message shown, if it has one.
    QPushButton* actionButton() const;
    Kind kind() const { return kind_; }

signals:
    // The message went away: its time ran out, its button was pressed, a
    // new message replaced it or its owner went.
    void dismissed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    explicit Snackbar(QWidget* window);
    void display(std::string czech, Kind kind);
    void place();
    void watchOwner(QWidget* owner);
    // Scroll areas under the message get that much more room at their end,
    // until it goes.
    void makeRoomBelow(const QRect& area);
    void releaseRoom();

    TrLabel* label_;
    QPushButton* action_ = nullptr;
    std::function<void()> onAction_;
    QPointer<QWidget> owner_;
    QMetaObject::Connection ownerGone_;
    QList<std::pair<QPointer<QScrollArea>, int>> rooms_;
    QTimer* timer_;
    Kind kind_ = Kind::success;
};

}  // namespace arvelo
