/*
 * Shows each pair as a row of two drop-downs that all list the selected players in the same order,
 * so an index in a box is also an index into selection_. refresh() rebuilds the rows when the
 * selection or the number of pairs differs from its copies, then sets the boxes from the state. A
 * choice is only announced through placeRequested; the state decides, and the next refresh() shows
 * the outcome.
 */
#include "ui/wizard/pairs_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "i18n/localization.h"
#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/widgets/accessible.h"

namespace arvelo {

PairsPanel::PairsPanel(QWidget* parent) : QWidget(parent), rows_(new QVBoxLayout(this)) {
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(6);
}

void PairsPanel::rebuild(const WizardState& state, const std::vector<Player>& registry) {
    // takeAt() hands over the layout item, which is deleted at once. The row widget is deleted
    // later, in case one of its signals is still being handled.
    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    boxes_.clear();
    selection_ = state.list.selected;
    pairCount_ = state.list.pairs.size();
    QStringList names;
    for (const std::string& id : selection_) {
        const auto player =
            std::find_if(registry.begin(), registry.end(), [&id](const Player& p) { return p.id == id; });
        // An id missing from the registry still gets an entry, so names and selection_ keep
        // matching positions.
        names << (player == registry.end() ? qs(id) : qs(player->displayName));
    }
    for (std::size_t k = 0; k < pairCount_; ++k) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel;
        label->setTextFormat(Qt::PlainText);
        label->setMinimumWidth(90);
        // Labels and object names count from 1, the signal from 0: k = 0 gives "pair1slot1" and
        // "pair1slot2" but announces pair 0.
        const int number = static_cast<int>(k) + 1;
        onLanguageChange(label, [label, number] {
            label->setText(
                (AppLocale::isEnglish() ? QStringLiteral("Pair %1") : QStringLiteral("Dvojice %1")).arg(number));
        });
        line->addWidget(label);
        std::array<QComboBox*, 2> pair{};
        for (int slot = 0; slot < 2; ++slot) {
            auto* box = new QComboBox;
            box->setObjectName(QStringLiteral("pair%1slot%2").arg(number).arg(slot + 1));
            box->addItems(names);
            nameDropDown(box, [label] { return label->text(); });
            // Connected after addItems(), which selects the first entry by itself and would
            // otherwise announce a choice. An index of -1 means an empty box and is ignored.
            connect(box, &QComboBox::currentIndexChanged, this, [this, k, slot](int index) {
                if (index >= 0) emit placeRequested(k, slot, selection_[static_cast<std::size_t>(index)]);
            });
            if (slot == 1) line->addWidget(new QLabel(QStringLiteral("/")));
            line->addWidget(box, 1);
            pair[static_cast<std::size_t>(slot)] = box;
        }
        boxes_.push_back(pair);
        rows_->addWidget(row);
    }
    QList<QWidget*> stops;
    for (const auto& pair : boxes_) stops << pair[0] << pair[1];
    tabStopsAt(this, stops);
}

void PairsPanel::refresh(const WizardState& state, const std::vector<Player>& registry) {
    if (state.list.selected != selection_ || state.list.pairs.size() != pairCount_) rebuild(state, registry);
    for (std::size_t k = 0; k < pairCount_; ++k)
        for (std::size_t slot = 0; slot < 2; ++slot) {
            QComboBox* box = boxes_[k][slot];
            // Without the blocker, showing the state would be announced as a choice by the user.
            const QSignalBlocker quiet(box);
            const auto at = std::find(selection_.begin(), selection_.end(), state.list.pairs[k][slot]);
            // With a, b and c selected, a slot holding c gets index 2; a slot whose id is not
            // selected gets -1 and appears empty.
            box->setCurrentIndex(at == selection_.end() ? -1 : static_cast<int>(at - selection_.begin()));
            box->setEnabled(!state.list.pairsConfirmed);
        }
}

}  // namespace arvelo
