#pragma once
// The QR code of a short text (the phones' address), painted square with the
// quiet zone of four modules that readers need, dark on light whatever the
// ground around it. Each module is a whole number of pixels, so that a camera
// or a screenshot reads it sharply.

#include <QWidget>
#include <vector>

namespace arvelo {

class QrCodeView : public QWidget {
    Q_OBJECT
public:
    explicit QrCodeView(QWidget* parent = nullptr);

    // An empty text paints nothing.
    void setText(const QString& text);
    const QString& text() const { return text_; }
    // Modules per side, without the quiet zone; 0 without a text.
    int modules() const { return size_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    int size_ = 0;
    std::vector<bool> dark_;  // row by row
};

}  // namespace arvelo
