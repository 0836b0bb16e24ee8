#pragma once
// The labelled text field shared by the dialogs: an outlined input with its
// translated label above, an optional character limit with a counter (counted
// and kept as typed texts are, model/names.h), one or more lines, and a
// numeric keyboard hint. A field that follows a typed-text rule also says
// under itself why its text cannot be kept: a control character as soon as it
// is there, anything else when the dialog asks.

#include <QWidget>
#include <optional>
#include <string>

#include "model/names.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace arvelo {

class TrLabel;

class Field : public QWidget {
    Q_OBJECT
public:
    Field(std::string label, int lines, std::optional<int> maxLength, bool number, QWidget* parent = nullptr);
    // Two lines for a rule with lines, else one; the rule's limit and counter.
    Field(std::string label, const TextRule& rule, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // The input widget, for focus and tests.
    QWidget* input() const;

    // The text as it is kept (cleaned by the rule).
    std::string keptText() const;
    // Whether the text may be kept by the field's rule; if not, the reason
    // shows under the field and the field takes the focus.
    bool accepts();
    // Enter typed in the field stays there: it does not press the dialog's
    // default button while a sentence is being written.
    void holdEnter();
    // The line under the field that says why its text cannot be kept.
    TrLabel* error() const { return error_; }

signals:
    void textChanged(const QString& text);

private:
    void textEdited();
    bool multiLine() const { return lines_ != nullptr; }

    TrLabel* label_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* lines_ = nullptr;
    QLabel* counter_ = nullptr;
    TrLabel* error_ = nullptr;
    std::optional<int> maxLength_;
    std::optional<TextRule> rule_;
};

// Holds every change of the line to `limit` characters as names are counted:
// surrounding white space is free, and what does not fit is dropped whole
// where it was typed or pasted, also when the program or an accessibility
// tool sets the text.
void limitCharacters(QLineEdit* line, int limit);

// Builds the field; the name follows the other screens' use. An empty label
// shows none (fields in a grid under column headings).
Field* field(std::string label, int lines = 1, std::optional<int> maxLength = std::nullopt, bool number = false);
// A field for a text that names or describes something, kept by `rule`.
Field* field(std::string label, const TextRule& rule);

}  // namespace arvelo
