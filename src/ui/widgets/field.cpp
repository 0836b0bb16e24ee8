#include "ui/widgets/field.h"

#include <QFontMetrics>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "model/names.h"
#include "ui/app/text.h"
#include "ui/widgets/accessible.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {

// The text held to `limit` characters by the names' rule; `cursor` (in
// UTF-16 units, like Qt's positions) marks where typing or pasting ended.
QString fitted(const QString& text, int& cursor, int limit) {
    const QByteArray utf8 = text.toUtf8();
    std::size_t cut = static_cast<std::size_t>(text.left(cursor).toUtf8().size());
    const std::string kept = fitWithin(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), cut,
                                       static_cast<std::size_t>(limit));
    cursor = static_cast<int>(qs(std::string_view(kept).substr(0, cut)).size());
    return qs(kept);
}

bool fits(const QString& text, int limit) {
    return characterCount(trimmedText(ss(text))) <= static_cast<std::size_t>(limit);
}

class CharacterLimit final : public QValidator {
public:
    CharacterLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}
    State validate(QString& input, int& position) const override {
        if (!fits(input, limit_)) input = fitted(input, position, limit_);
        return Acceptable;
    }

private:
    int limit_;
};

}  // namespace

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
            if (maxLength_ && !fits(lines_->toPlainText(), *maxLength_)) {
                int position = lines_->textCursor().position();
                lines_->setPlainText(fitted(lines_->toPlainText(), position, *maxLength_));
                QTextCursor cursor = lines_->textCursor();
                cursor.setPosition(position);
                lines_->setTextCursor(cursor);
            }
            updateCounter();
            emit textChanged(lines_->toPlainText());
        });
        layout->addWidget(lines_);
    } else {
        line_ = new QLineEdit;
        if (maxLength) limitCharacters(line_, *maxLength);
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
    // Without a label the caller names the input for screen readers.
    if (label_->czech().empty())
        label_->hide();
    else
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
    if (counter_)
        counter_->setText(QStringLiteral("%1/%2").arg(characterCount(trimmedText(ss(text())))).arg(*maxLength_));
}

void limitCharacters(QLineEdit* line, int limit) { line->setValidator(new CharacterLimit(limit, line)); }

Field* field(std::string label, int lines, std::optional<int> maxLength, bool number) {
    return new Field(std::move(label), lines, maxLength, number);
}

}  // namespace arvelo
