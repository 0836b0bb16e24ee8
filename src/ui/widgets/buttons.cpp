#include "ui/widgets/buttons.h"

#include "ui/app/language_bridge.h"
#include "ui/app/text.h"

namespace arvelo {

QPushButton* textButton(std::string czech, ButtonKind kind, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    if (kind == ButtonKind::filled)
        button->setProperty("filled", true);
    if (kind == ButtonKind::outlined)
        button->setProperty("outlined", true);
    onLanguageChange(button, [button, czech = std::move(czech)] { button->setText(trq(czech)); });
    return button;
}

QToolButton* iconButton(icons::Glyph glyph, QRgb color, std::string czechTooltip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(icons::icon(glyph, color));
    button->setIconSize(QSize(24, 24));
    button->setCursor(Qt::PointingHandCursor);
    translatedToolTip(button, std::move(czechTooltip));
    return button;
}

void translatedToolTip(QWidget* widget, std::string czech) {
    onLanguageChange(widget, [widget, czech = std::move(czech)] { widget->setToolTip(trq(czech)); });
}

}  // namespace arvelo
