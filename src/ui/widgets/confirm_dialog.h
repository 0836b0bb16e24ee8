#pragma once
// A yes/no question before something that cannot be taken back.

#include <QString>
#include <functional>
#include <string>

#include "ui/widgets/dialog.h"

class QLabel;
class QPushButton;

namespace arvelo {

// The body is left to the caller; `yes()` is emitted only for the yes button,
// never when the dialog is dismissed in another way.
class ConfirmDialog : public Dialog {
    Q_OBJECT
public:
    ConfirmDialog(QWidget* parent, std::string czechTitle, std::string czechNo, std::string czechYes);

    QPushButton* noButton() const { return no_; }
    QPushButton* yesButton() const { return yes_; }

signals:
    void yes();

private:
    QPushButton* no_;
    QPushButton* yes_;
};

// A plain-text line of the confirmation's body: shown as given (names inside
// it are never read as markup), wrapped, at most the width of the body.
QLabel* confirmationText(const QString& text);

// Opens the question with `text` (already composed for display) over
// `parent`; it goes when it closes.
ConfirmDialog* openConfirmation(QWidget* parent, std::string czechTitle, const QString& text, std::string czechNo,
                                std::string czechYes);

// The same question; `onYes` runs after the yes button.
void confirmAction(QWidget* parent, std::string czechTitle, QString text, std::string czechNo, std::string czechYes,
                   std::function<void()> onYes);

}  // namespace arvelo
