#pragma once

#include "ui/home/home_entries.h"
#include "ui/widgets/card.h"

namespace arvelo {

// One menu entry: icon, bold title, subtitle and a chevron; the whole card
// is the control.
class HomeEntryCard : public Card {
    Q_OBJECT
public:
    explicit HomeEntryCard(const HomeEntry& entry, QWidget* parent = nullptr);
};

}  // namespace arvelo
