#pragma once
// A drop-down of fixed choices, each a Czech text (shown translated, following
// the language) with the number it stands for. A value set in code that is
// not among the choices is shown as an extra entry of its own, so a restored
// value stays visible and in force.

#include <QComboBox>
#include <cstdint>
#include <string>
#include <vector>

namespace arvelo {

struct Choice {
    std::string czech;
    std::int64_t value;
};

class ChoiceBox : public QComboBox {
    Q_OBJECT
public:
    explicit ChoiceBox(std::vector<Choice> choices, QWidget* parent = nullptr);

    // Shows the value without telling anyone (no `chosen`).
    void setValue(std::int64_t value);
    std::int64_t value() const;

signals:
    // Only a choice of the organiser.
    void chosen(std::int64_t value);

private:
    void retranslate();

    std::vector<Choice> choices_;
};

// Numbers from..to, shown as themselves (with an optional Czech suffix).
std::vector<Choice> numberChoices(std::int64_t from, std::int64_t to, const std::string& suffix = {});

}  // namespace arvelo
