/*
 * Encodes the text once, when it changes, and paints from the stored grid of modules. setText()
 * sets size_ and dark_ together; the size hints and paintEvent() rely on both belonging to the
 * same text.
 */
#include "ui/phones/qr_code_view.h"

#include <QPainter>
#include <algorithm>
#include <qrcodegen/qrcodegen.hpp>

#include "ui/app/theme.h"

namespace arvelo {
namespace {

constexpr int quietZone = 4;

}  // namespace

QrCodeView::QrCodeView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void QrCodeView::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    size_ = 0;
    dark_.clear();
    if (!text.isEmpty()) {
        const qrcodegen::QrCode code =
            qrcodegen::QrCode::encodeText(text.toUtf8().constData(), qrcodegen::QrCode::Ecc::MEDIUM);
        size_ = code.getSize();
        dark_.reserve(static_cast<std::size_t>(size_ * size_));
        // Row by row, because paintEvent() finds a module at y * size_ + x.
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) dark_.push_back(code.getModule(x, y));
    }
    updateGeometry();
    update();
}

QSize QrCodeView::sizeHint() const {
    // 21 modules is the smallest QR code, so an empty view already asks for (21 + 8) * 4 = 116
    // pixels.
    const int side = (std::max(size_, 21) + 2 * quietZone) * 4;
    return {side, side};
}

QSize QrCodeView::minimumSizeHint() const {
    const int side = (std::max(size_, 21) + 2 * quietZone) * 2;
    return {side, side};
}

void QrCodeView::paintEvent(QPaintEvent*) {
    if (size_ == 0) return;
    const int total = size_ + 2 * quietZone;
    const int side = std::min(width(), height());
    // Rounded down to whole pixels: 240 pixels for 41 modules give 5 each, 205 drawn and a margin
    // of 17 before the code. In a view that is too small the code is cut off rather than
    // vanishing.
    const int module = std::max(1, side / total);
    const int drawn = module * total;
    const QPoint origin((width() - drawn) / 2, (height() - drawn) / 2);

    QPainter painter(this);
    painter.fillRect(QRect(origin, QSize(drawn, drawn)), theme::color(theme::onColour));
    const QColor ink = theme::color(theme::text);
    const QPoint first = origin + QPoint(quietZone * module, quietZone * module);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x)
            if (dark_[static_cast<std::size_t>(y * size_ + x)])
                painter.fillRect(first.x() + x * module, first.y() + y * module, module, module, ink);
}

}  // namespace arvelo
