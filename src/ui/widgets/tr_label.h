#pragma once
// The translating label: holds a Czech text and shows it in the current
// language, following every language switch.

#include <QLabel>
#include <string>

namespace arvelo {

class TrLabel : public QLabel {
    Q_OBJECT
public:
    explicit TrLabel(std::string czech = {}, QWidget* parent = nullptr);

    void setCzech(std::string czech);
    const std::string& czech() const { return czech_; }

private:
    void refresh();
    std::string czech_;
};

// Helpers for the common text styles.
TrLabel* heading(std::string czech, int pixelSize, QWidget* parent = nullptr);
TrLabel* paragraph(std::string czech, QWidget* parent = nullptr);

}  // namespace arvelo
