#pragma once
// An on/off switch: a checkable button drawn as a track with a thumb.

#include <QAbstractButton>

namespace arvelo {

class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Enter turns it like Space does.
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace arvelo
