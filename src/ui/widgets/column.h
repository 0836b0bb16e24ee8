#pragma once
// A scrolling body whose content is a centred column of limited width.

#include <QScrollArea>

class QVBoxLayout;

namespace arvelo {

class CentredColumn : public QScrollArea {
    Q_OBJECT
public:
    explicit CentredColumn(int maximumWidth, QWidget* parent = nullptr);
    QVBoxLayout* column() const { return column_; }

private:
    QVBoxLayout* column_;
};

// A control inside the area that gets the focus other than by a click (Tab,
// a mnemonic, a screen reader, the program) scrolls into view.
void followFocus(QScrollArea* area);

// A thin horizontal line between sections.
QWidget* separator();

}  // namespace arvelo
