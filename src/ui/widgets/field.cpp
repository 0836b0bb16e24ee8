#include "ui/widgets/field.h"

#include <QFontMetrics>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/widgets/accessible.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

Field::Field(std::string label, int lines, std::optional<int> maxLength, bool number, QWidget* parent)
    : QWidget(parent), label_(new TrLabel(std::move(label))), maxLength_(maxLength) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(4);
    label_->setProperty("role", "secondary");
    layout->addWidget(label_);
    if (lines > 1) {
        lines_ = new QPlainTextEdit;
        lines_->setTabChangesFocus(true);
        const int lineHeight = QFontMetrics(lines_->font()).lineSpacing();
        lines_->setFixedHeight(lineHeight * lines + 22);
        connect(lines_, &QPlainTextEdit::textChanged, this, [this] {
            if (maxLength_ && lines_->toPlainText().size() > *maxLength_) {
                QTextCursor cursor = lines_->textCursor();
                lines_->setPlainText(lines_->toPlainText().left(*maxLength_));
                cursor.movePosition(QTextCursor::End);
                lines_->setTextCursor(cursor);
            }
            updateCounter();
            emit textChanged(lines_->toPlainText());
        });
        layout->addWidget(lines_);
    } else {
        line_ = new QLineEdit;
        if (maxLength) line_->setMaxLength(*maxLength);
        if (number) {
            line_->setValidator(new QIntValidator(line_));
            line_->setInputMethodHints(Qt::ImhDigitsOnly);
        }
        connect(line_, &QLineEdit::textChanged, this, [this](const QString& text) {
            updateCounter();
            emit textChanged(text);
        });
        layout->addWidget(line_);
    }
    if (maxLength) {
        counter_ = new QLabel;
        counter_->setAlignment(Qt::AlignRight);
        counter_->setProperty("role", "caption");
        layout->addWidget(counter_);
        updateCounter();
    }
    labelFor(label_, input());
}

QString Field::text() const { return line_ ? line_->text() : lines_->toPlainText(); }

void Field::setText(const QString& text) {
    if (line_)
        line_->setText(text);
    else
        lines_->setPlainText(text);
}

QWidget* Field::input() const { return line_ ? static_cast<QWidget*>(line_) : lines_; }

void Field::updateCounter() {
    if (counter_) counter_->setText(QStringLiteral("%1/%2").arg(text().size()).arg(*maxLength_));
}

Field* field(std::string label, int lines, std::optional<int> maxLength, bool number) {
    return new Field(std::move(label), lines, maxLength, number);
}

}  // namespace arvelo
