/*
 * Asks a question with two answers and reports only the "yes". openConfirmation() builds the
 * dialog, puts the text in its body and returns while it is still open; confirmAction() adds a
 * callback for the answer. Dialogs opened this way delete themselves on closing, so the returned
 * pointer must not be kept beyond that.
 */
#include "ui/widgets/confirm_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace arvelo {

namespace {

constexpr int bodyWidth = 480;
constexpr int readableWidth = 380;  // lines wrap at a readable width, not at the shortest one

}  // namespace

ConfirmDialog::ConfirmDialog(QWidget* parent, std::string czechTitle, std::string czechNo, std::string czechYes)
    : Dialog(parent, std::move(czechTitle)) {
    setObjectName(QStringLiteral("confirmDialog"));
    // Neither answer is the Enter default: the focus starts on "no", so an
    // Enter pressed out of habit keeps things as they are.
    no_ = addAction(std::move(czechNo));
    no_->setObjectName(QStringLiteral("no"));
    // Added after "no", so that "no" comes first in the Tab order, where focusFirstField() lands
    // when the body has no control to focus.
    yes_ = addAction(std::move(czechYes));
    yes_->setObjectName(QStringLiteral("yes"));
    // Set directly, because isDefault in addAction() would also make it the Enter default.
    yes_->setProperty("filled", true);
    connect(no_, &QPushButton::clicked, this, &QDialog::reject);
    connect(yes_, &QPushButton::clicked, this, [this] {
        // accept() comes before the signal, so handlers run after it. Deletion on close is
        // deferred to the event loop, so the dialog still exists for the emit.
        accept();
        emit yes();
    });
}

QLabel* confirmationText(const QString& text) {
    // Has no parent yet; the layout it is added to gives it one.
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMinimumWidth(readableWidth);
    label->setMaximumWidth(bodyWidth);
    return label;
}

ConfirmDialog* openConfirmation(QWidget* parent, std::string czechTitle, const QString& text, std::string czechNo,
                                std::string czechYes) {
    auto* dialog = new ConfirmDialog(parent, std::move(czechTitle), std::move(czechNo), std::move(czechYes));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* label = confirmationText(text);
    label->setObjectName(QStringLiteral("question"));
    dialog->body()->addWidget(label);
    dialog->open();
    return dialog;
}

void confirmAction(QWidget* parent, std::string czechTitle, QString text, std::string czechNo, std::string czechYes,
                   std::function<void()> onYes) {
    ConfirmDialog* dialog =
        openConfirmation(parent, std::move(czechTitle), text, std::move(czechNo), std::move(czechYes));
    // open() does not wait for an answer, so connecting after it misses no click. With the dialog
    // as context, the callback goes when the dialog does.
    QObject::connect(dialog, &ConfirmDialog::yes, dialog, std::move(onYes));
}

}  // namespace arvelo
