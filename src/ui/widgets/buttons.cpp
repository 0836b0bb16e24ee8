#include "ui/widgets/buttons.h"

#include <QKeyEvent>

#include "ui/app/language_bridge.h"
#include "ui/app/text.h"

namespace arvelo {

namespace {

// Enter presses it like Space does.
class IconButton final : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
            animateClick();
            return;
        }
        QToolButton::keyPressEvent(event);
    }
};

}  // namespace

QPushButton* textButton(std::string czech, ButtonKind kind, QWidget* parent) {
    return textButton(new QPushButton(parent), std::move(czech), kind);
}

QPushButton* textButton(QPushButton* button, std::string czech, ButtonKind kind) {
    button->setCursor(Qt::PointingHandCursor);
    // Tab reaches it, a click leaves the focus where the user was typing, and
    // Enter presses it wherever it stands (not only in a dialog).
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoDefault(true);
    if (kind == ButtonKind::filled) button->setProperty("filled", true);
    if (kind == ButtonKind::outlined) button->setProperty("outlined", true);
    onLanguageChange(button, [button, czech = std::move(czech)] { button->setText(trq(czech)); });
    return button;
}

QToolButton* iconButton(icons::Glyph glyph, QRgb color, std::string czechTooltip, QWidget* parent) {
    auto* button = new IconButton(parent);
    button->setFocusPolicy(Qt::TabFocus);
    button->setIcon(icons::icon(glyph, color));
    button->setIconSize(QSize(24, 24));
    button->setCursor(Qt::PointingHandCursor);
    // It has no text, so screen readers name it after its tooltip.
    onLanguageChange(button, [button, czechTooltip] { button->setAccessibleName(trq(czechTooltip)); });
    translatedToolTip(button, std::move(czechTooltip));
    return button;
}

void translatedToolTip(QWidget* widget, std::string czech) {
    onLanguageChange(widget, [widget, czech = std::move(czech)] { widget->setToolTip(trq(czech)); });
}

QString withShortcut(const QString& text, const QKeySequence& keys) {
    return text + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) + QStringLiteral(")");
}

}  // namespace arvelo
