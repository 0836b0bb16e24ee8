#include "ui/widgets/field.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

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
    std::size_t cut = static_cast<std::size_t>(text.left(cursor).toUtf8().size());
    const std::string kept = fitWithin(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), cut,
                                       static_cast<std::size_t>(limit), multiLine);
    cursor = static_cast<int>(qs(std::string_view(kept).substr(0, cut)).size());
    return qs(kept);
}

bool fits(const QString& text, int limit, bool multiLine) {
    return textLength(ss(text), multiLine) <= static_cast<std::size_t>(limit);
}

int lengthOf(const QString& text, bool multiLine) { return static_cast<int>(textLength(ss(text), multiLine)); }

class CharacterLimit final : public QValidator {
public:
    CharacterLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit), hold_(limit) {}
    State validate(QString& input, int& position) const override {
        if (!fits(input, hold_, false)) input = fitted(input, position, hold_, false);
        return Acceptable;
    }
    void holdFor(const QString& text) { hold_ = std::max(limit_, lengthOf(text, false)); }

private:
    int limit_;
    int hold_;
};

// "612/500", in the error colour while over the limit.
void showCount(QLabel* counter, int length, int limit) {
    counter->setText(QStringLiteral("%1/%2").arg(length).arg(limit));
    const bool over = length > limit;
    if (counter->property("error").toBool() == over) return;
    counter->setProperty("error", over);
    counter->style()->unpolish(counter);
    counter->style()->polish(counter);
}

QLabel* counterLabel(QWidget* parent = nullptr) {
    auto* counter = new QLabel(parent);
    counter->setAlignment(Qt::AlignRight | Qt::AlignTop);
    counter->setProperty("role", "caption");
    return counter;
}

// The counter of countCharacters(), kept at the line's right end.
class CountInLine final : public QObject {
public:
    CountInLine(QLineEdit* line, const TextRule& rule)
        : QObject(line), line_(line), counter_(counterLabel(line)), rule_(rule) {
        counter_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        counter_->setAttribute(Qt::WA_TransparentForMouseEvents);
        counter_->ensurePolished();
        // Room for the widest count the line may show, so that typing never runs under it.
        width_ = counter_->fontMetrics().horizontalAdvance(QStringLiteral("%1/%2").arg(limit() * 10).arg(limit())) + 6;
        QMargins margins = line->textMargins();
        margins.setRight(margins.right() + width_);
        line->setTextMargins(margins);
        connect(line, &QLineEdit::textChanged, this, &CountInLine::update);
        line->installEventFilter(this);
        update();
    }

    void update() {
        const int length = lengthOf(line_->text(), false);
        showCount(counter_, length, limit());
        line_->setToolTip(length > limit() ? trq(rule_.tooLongMessage) : QString());
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) place();
        return QObject::eventFilter(watched, event);
    }

private:
    int limit() const { return static_cast<int>(rule_.limit); }
    void place() { counter_->setGeometry(line_->width() - width_ - 4, 0, width_, line_->height()); }

    QLineEdit* line_;
    QLabel* counter_;
    TextRule rule_;
    int width_ = 0;
};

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
    : QWidget(parent), label_(new TrLabel(std::move(label))), maxLength_(maxLength), hold_(maxLength.value_or(0)) {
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
            if (maxLength_ && !fits(lines_->toPlainText(), hold_, true)) {
                int position = lines_->textCursor().position();
                lines_->setPlainText(fitted(lines_->toPlainText(), position, hold_, true));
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
        counter_ = counterLabel();
        under->addWidget(counter_, 0, Qt::AlignRight | Qt::AlignTop);
        layout->addLayout(under);
        textEdited();
    }
    // Without a label the caller names the input for screen readers.
    if (label_->czech().empty())
        label_->hide();
    else
        labelFor(label_, input());
}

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
    if (line_) {
        setWholeText(line_, text);
        return;
    }
    if (maxLength_) hold_ = std::max(*maxLength_, lengthOf(text, true));
    lines_->setPlainText(text);
}

void Field::setStoredText(const QString& text) {
    if (rule_) keeping_ = keepingStored(*rule_, ss(text));
    setText(text);
}

QWidget* Field::input() const { return line_ ? static_cast<QWidget*>(line_) : lines_; }

std::string Field::keptText() const { return cleanedText(ss(text()), multiLine()); }

bool Field::accepts() {
    if (!rule_) return true;
    const std::optional<TextFault> fault = textFault(ss(text()), keeping_ ? *keeping_ : *rule_);
    if (!fault) return true;
    error_->setCzech(faultMessage(*fault, *rule_));
    error_->show();
    input()->setFocus(Qt::OtherFocusReason);
    return false;
}

void Field::holdEnter() { input()->installEventFilter(new EnterHold(input())); }

void Field::textEdited() {
    if (!counter_) return;
    showCount(counter_, lengthOf(text(), multiLine()), *maxLength_);
    if (!rule_) return;
    const std::optional<TextFault> fault = textFault(ss(text()), *rule_);
    if (!fault) {
        error_->hide();
    } else if (*fault == TextFault::control) {
        error_->setCzech(controlCharacterMessage);
        error_->show();
    } else if (*fault == TextFault::tooLong) {
        // Only a text the program set can be over the limit: it says so at once.
        error_->setCzech(keeping_ && !textFault(ss(text()), *keeping_) ? storedTooLongMessage : rule_->tooLongMessage);
        error_->show();
    }
}

void limitCharacters(QLineEdit* line, int limit) { line->setValidator(new CharacterLimit(limit, line)); }

void setWholeText(QLineEdit* line, const QString& text) {
    // The line's own validator, if it is one of ours; nothing else derives from it.
    if (auto* limit = dynamic_cast<CharacterLimit*>(const_cast<QValidator*>(line->validator()))) limit->holdFor(text);
    line->setText(text);
    // Also where the line's signals are blocked while it is filled.
    for (QObject* child : line->children())
        if (auto* count = dynamic_cast<CountInLine*>(child)) count->update();
}

void countCharacters(QLineEdit* line, const TextRule& rule) { new CountInLine(line, rule); }

Field* field(std::string label, int lines, std::optional<int> maxLength, bool number) {
    return new Field(std::move(label), lines, maxLength, number);
}

Field* field(std::string label, const TextRule& rule) { return new Field(std::move(label), rule); }

}  // namespace arvelo
