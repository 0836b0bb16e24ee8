#pragma once
// The labelled text field shared by the dialogs: an outlined input with its
// translated label above, an optional character limit with a counter (counted
// and kept as names are, model/names.h), one or more lines, and a numeric
// keyboard hint.

#include <QWidget>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace arvelo {

class TrLabel;

class Field : public QWidget {
    Q_OBJECT
public:
    Field(std::string label, int lines, std::optional<int> maxLength, bool number, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // The input widget, for focus and tests.
    QWidget* input() const;

signals:
    void textChanged(const QString& text);

private:
    void updateCounter();

    TrLabel* label_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* lines_ = nullptr;
    QLabel* counter_ = nullptr;
    std::optional<int> maxLength_;
};

// Holds every change of the line to `limit` characters as names are counted:
// surrounding white space is free, and what does not fit is dropped whole
// where it was typed or pasted, also when the program or an accessibility
// tool sets the text.
void limitCharacters(QLineEdit* line, int limit);

// Builds the field; the name follows the other screens' use. An empty label
// shows none (fields in a grid under column headings).
Field* field(std::string label, int lines = 1, std::optional<int> maxLength = std::nullopt, bool number = false);

}  // namespace arvelo
