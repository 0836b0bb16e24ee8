/*
 * Builds a captioned input, a QLineEdit for one line or a QPlainTextEdit for more, and holds its
 * text to an optional character limit. A single line is cut by its validator before the change is
 * announced, a multi-line one by its own textChanged handler afterwards. Either way textEdited()
 * refreshes the counter and error line before the field emits its own textChanged. With a
 * TextRule, accepts() gives the final verdict on the text, and keptText() returns the cleaned
 * form.
 */
#include "ui/widgets/field.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/app/text.h"
#include "ui/widgets/accessible.h"
#include "ui/widgets/form_rows.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {

// The text held to `limit` characters by the typed-text rule; `cursor` (in
// UTF-16 units, like Qt's positions) marks where typing or pasting ended.
QString fitted(const QString& text, int& cursor, int limit, bool multiLine) {
    const QByteArray utf8 = text.toUtf8();
    // The cut is a byte offset into the UTF-8 text, not a QString position: in "čaj" a cursor at 2
    // becomes byte 3, because "č" takes two bytes. The kept prefix is converted back below to give
    // the cursor in UTF-16 units again.
    std::size_t cut = static_cast<std::size_t>(text.left(cursor).toUtf8().size());
    const std::string kept = fitWithin(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), cut,
                                       static_cast<std::size_t>(limit), multiLine);
    cursor = static_cast<int>(qs(std::string_view(kept).substr(0, cut)).size());
    return qs(kept);
}

bool fits(const QString& text, int limit, bool multiLine) {
    return textLength(ss(text), multiLine) <= static_cast<std::size_t>(limit);
}

// Trims the input in place and then reports it as Acceptable, so the line edit keeps the part that
// fits. Returning Invalid would make it refuse the whole change, for example a long paste.
class CharacterLimit final : public QValidator {
public:
    CharacterLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}
    State validate(QString& input, int& position) const override {
        if (!fits(input, limit_, false)) input = fitted(input, position, limit_, false);
        return Acceptable;
    }

private:
    int limit_;
};

// Consumes Return and the keypad's Enter before the watched input sees them, so they neither reach
// the dialog nor start a new line in a multi-line input.
class EnterHold final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
        }
        return QObject::eventFilter(watched, event);
    }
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
        // Tab moves on to the next control instead of typing a tab character, so the keyboard can
        // leave the input.
        lines_->setTabChangesFocus(true);
        const int lineHeight = QFontMetrics(lines_->font()).lineSpacing();
        // With a line spacing of 16, three lines give 16 * 3 + 22 = 70 pixels. The font is
        // measured once, here.
        lines_->setFixedHeight(lineHeight * lines + 22);
        connect(lines_, &QPlainTextEdit::textChanged, this, [this] {
            if (maxLength_ && !fits(lines_->toPlainText(), *maxLength_, true)) {
                int position = lines_->textCursor().position();
                // Setting the text moves the cursor to the start, so its position is taken before
                // and put back after. It also fires textChanged again, so this handler runs nested
                // and listeners hear of a trimmed edit twice.
                lines_->setPlainText(fitted(lines_->toPlainText(), position, *maxLength_, true));
                QTextCursor cursor = lines_->textCursor();
                cursor.setPosition(position);
                lines_->setTextCursor(cursor);
            }
            textEdited();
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
            textEdited();
            emit textChanged(text);
        });
        layout->addWidget(line_);
    }
    if (maxLength) {
        // The reason a text cannot be kept shows beside the counter.
        auto* under = new QHBoxLayout;
        under->setSpacing(8);
        error_ = errorLine();
        error_->setObjectName(QStringLiteral("fieldError"));
        under->addWidget(error_, 1);
        counter_ = new QLabel;
        counter_->setAlignment(Qt::AlignRight | Qt::AlignTop);
        counter_->setProperty("role", "caption");
        under->addWidget(counter_, 0, Qt::AlignRight | Qt::AlignTop);
        layout->addLayout(under);
        // Shows the starting count. The rule is not stored yet when the other constructor
        // delegates here, so this call leaves the error line alone.
        textEdited();
    }
    // Without a label the caller names the input for screen readers.
    if (label_->czech().empty())
        label_->hide();
    else
        labelFor(label_, input());
}

// The rule's limit is passed on as the maximum length, which guarantees that the counter and error
// line exist for the code below and for accepts().
Field::Field(std::string label, const TextRule& rule, QWidget* parent)
    : Field(std::move(label), rule.multiLine ? 2 : 1, static_cast<int>(rule.limit), false, parent) {
    rule_ = rule;
    // Its line is kept free, and sized by a message it may show, so that the
    // dialog does not grow when it shows.
    error_->setCzech(rule.blankMessage ? rule.blankMessage : controlCharacterMessage);
    QSizePolicy keepsItsLine = error_->sizePolicy();
    keepsItsLine.setRetainSizeWhenHidden(true);
    error_->setSizePolicy(keepsItsLine);
}

QString Field::text() const { return line_ ? line_->text() : lines_->toPlainText(); }

void Field::setText(const QString& text) {
    if (line_)
        line_->setText(text);
    else
        lines_->setPlainText(text);
}

QWidget* Field::input() const { return line_ ? static_cast<QWidget*>(line_) : lines_; }

std::string Field::keptText() const { return cleanedText(ss(text()), multiLine()); }

// A field without a rule accepts everything. Otherwise the first fault reported is shown, even one
// that textEdited() leaves unmentioned while typing, such as a blank text.
bool Field::accepts() {
    if (!rule_) return true;
    const std::optional<TextFault> fault = textFault(ss(text()), *rule_);
    if (!fault) return true;
    error_->setCzech(faultMessage(*fault, *rule_));
    error_->show();
    input()->setFocus(Qt::OtherFocusReason);
    return false;
}

void Field::holdEnter() { input()->installEventFilter(new EnterHold(input())); }

// Does nothing without a limit, as there is no counter then. A message shown by accepts() stays
// until the text has no fault, or gives way to the control character message.
void Field::textEdited() {
    if (!counter_) return;
    counter_->setText(QStringLiteral("%1/%2").arg(textLength(ss(text()), multiLine())).arg(*maxLength_));
    if (!rule_) return;
    const std::optional<TextFault> fault = textFault(ss(text()), *rule_);
    if (!fault) {
        error_->hide();
    } else if (*fault == TextFault::control) {
        error_->setCzech(controlCharacterMessage);
        error_->show();
    }
}

void limitCharacters(QLineEdit* line, int limit) { line->setValidator(new CharacterLimit(limit, line)); }

// The field has no parent yet, so the caller must put it in a layout or otherwise take ownership.
Field* field(std::string label, int lines, std::optional<int> maxLength, bool number) {
    return new Field(std::move(label), lines, maxLength, number);
}

Field* field(std::string label, const TextRule& rule) { return new Field(std::move(label), rule); }

}  // namespace arvelo
