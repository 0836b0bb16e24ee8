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

// A thin horizontal line between sections.
QWidget* separator();

}  // namespace arvelo
