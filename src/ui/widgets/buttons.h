#pragma once
// Buttons whose texts and tooltips follow the language.

#include <QKeySequence>
#include <QPushButton>
#include <QToolButton>
#include <string>

#include "ui/widgets/icons.h"

namespace arvelo {

enum class ButtonKind { text, filled, outlined };

QPushButton* textButton(std::string czech, ButtonKind kind = ButtonKind::text, QWidget* parent = nullptr);
// The same for a button made by the caller (of a class of its own); returns it.
QPushButton* textButton(QPushButton* button, std::string czech, ButtonKind kind = ButtonKind::text);

// A round icon button with a translated tooltip.
QToolButton* iconButton(icons::Glyph glyph, QRgb color, std::string czechTooltip, QWidget* parent = nullptr);

// Sets the tooltip now and after every language switch.
void translatedToolTip(QWidget* widget, std::string czech);

// "Undo (Ctrl+Z)": the text with the shortcut as the system writes it.
QString withShortcut(const QString& text, const QKeySequence& keys);

}  // namespace arvelo
