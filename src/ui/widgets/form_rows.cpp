/*
 * Assembles form rows from translated labels and controls, and gives the controls names for screen
 * readers. The row widgets become parents of what is put in their layouts, while helpLine() and
 * errorLine() return labels without a parent, for the caller to place.
 */
#include "ui/widgets/form_rows.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/widgets/accessible.h"
#include "ui/widgets/toggle_switch.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

Labelled::Labelled(std::string czechCaption, QWidget* control, QWidget* parent)
    : QWidget(parent), caption_(new TrLabel(std::move(czechCaption))) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(4);
    caption_->setProperty("role", "secondary");
    layout->addWidget(caption_);
    layout->addWidget(control);
    labelFor(caption_, control);
}

SwitchRow::SwitchRow(std::string czechTitle, std::string czechLine, QWidget* parent)
    : QWidget(parent), toggle_(new ToggleSwitch), line_(helpLine(std::move(czechLine))) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 6);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = paragraph(std::move(czechTitle));
    texts->addWidget(title);
    texts->addWidget(line_);
    // The texts take all the spare width, which keeps the switch at the far edge.
    layout->addLayout(texts, 1);
    layout->addWidget(toggle_, 0, Qt::AlignVCenter);
    // The name is read from the title each time, so it is the text on screen.
    onLanguageChange(toggle_, [this, title] { toggle_->setAccessibleName(title->text()); });
}

void nameForReaders(QWidget* widget, std::string czech) {
    onLanguageChange(widget, [widget, czech = std::move(czech)] { widget->setAccessibleName(trq(czech)); });
}

TrLabel* helpLine(std::string czech) {
    auto* line = paragraph(std::move(czech));
    line->setProperty("role", "caption");
    return line;
}

TrLabel* errorLine() {
    auto* line = new TrLabel;
    line->setWordWrap(true);
    line->setProperty("error", true);
    // Hidden explicitly, so showing the parent does not reveal it; the caller sets a text and then
    // calls show().
    line->hide();
    return line;
}

}  // namespace arvelo
