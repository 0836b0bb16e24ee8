#pragma once
// The base of every dialog: a translated title, a content area that scrolls
// when the screen is too small for it, and a row of action buttons that stays
// visible below it.
//
// The dialog never grows past the available screen area. When shown, the
// first text field or drop-down list takes the focus (else the first control
// that takes focus); Enter presses the focused button, else the default one;
// Escape rejects. Open it with open() and react to accepted()/finished().

#include <QDialog>
#include <functional>
#include <string>

class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace arvelo {

class Dialog : public QDialog {
    Q_OBJECT
public:
    // The title is Czech, shown translated, and follows the language switch.
    Dialog(QWidget* parent, std::string czechTitle);

    // The content area; it scrolls when the dialog would not fit the screen.
    QVBoxLayout* body() const { return body_; }

    // Adds an action button at the bottom (always visible, outside the scrolling area),
    // left to right in call order; `isDefault` makes it the Enter default.
    QPushButton* addAction(std::string czechText, bool isDefault = false);

    void setVisible(bool visible) override;

    // For a dialog whose confirm starts work that may fail (storing a
    // change): accept() runs `confirmed` instead of closing, and the dialog
    // stays open, with everything in it, until that work closes it with
    // acceptNow(); when the work fails it stays for another confirm.
    void holdAccept(std::function<void()> confirmed);
    void accept() override;
    // Closes as accepted, also while accept() is held.
    void acceptNow();

protected:
    // Sizes the dialog to its content, within the screen: when it is shown,
    // and again by a dialog whose content grew or shrank while shown.
    void fitToScreen();

private:
    void focusFirstField();

    QScrollArea* scroll_;
    QVBoxLayout* body_;
    QHBoxLayout* actions_;
    std::function<void()> confirmed_;
};

}  // namespace arvelo
