#include "ui/wizard/wizard_controls.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/widgets/field.h"
#include "ui/widgets/toggle_switch.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

Labelled::Labelled(std::string czechCaption, QWidget* control, QWidget* parent)
    : QWidget(parent), caption_(new TrLabel(std::move(czechCaption))) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(4);
    caption_->setProperty("role", "secondary");
    caption_->setBuddy(control);
    layout->addWidget(caption_);
    layout->addWidget(control);
    control->setAccessibleName(caption_->text());
    onLanguageChange(control, [this, control] { control->setAccessibleName(caption_->text()); });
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
    layout->addLayout(texts, 1);
    layout->addWidget(toggle_, 0, Qt::AlignVCenter);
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
    line->hide();
    return line;
}

SeedField::SeedField(std::string czechLabel, std::function<void(std::int64_t)> accepted, QWidget* parent)
    : QWidget(parent), field_(arvelo::field(czechLabel)), error_(errorLine()) {
    nameForReaders(field_->input(), std::move(czechLabel));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(field_);
    layout->addWidget(error_);
    static_cast<QLineEdit*>(field_->input())->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(field_, &Field::textChanged, this, [this, accepted = std::move(accepted)](const QString& text) {
        bool ok = false;
        const qlonglong seed = text.trimmed().toLongLong(&ok);
        error_->setCzech(ok ? std::string() : std::string(seedNotNumberMessage));
        error_->setVisible(!ok);
        valid_ = ok;
        if (ok) accepted(seed);
    });
}

void SeedField::setSeed(std::int64_t seed) {
    const QSignalBlocker quiet(field_);
    field_->setText(QString::number(seed));
    error_->hide();
    error_->setCzech({});
    valid_ = true;
}

}  // namespace arvelo
