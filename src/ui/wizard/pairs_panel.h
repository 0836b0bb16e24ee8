#pragma once
// The pairs of a pair tournament, one row each: "Dvojice k" and two
// drop-downs of the selected players. Rows are built again only when the
// pairs or the selection change; choosing a player swaps (setup/wizard_state.h).

#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "setup/wizard_state.h"
#include "storage/player.h"

class QComboBox;
class QVBoxLayout;

namespace arvelo {

class PairsPanel : public QWidget {
    Q_OBJECT
public:
    explicit PairsPanel(QWidget* parent = nullptr);

    void refresh(const WizardState& state, const std::vector<Player>& registry);

signals:
    void placeRequested(std::size_t pair, int slot, const std::string& playerId);

private:
    void rebuild(const WizardState& state, const std::vector<Player>& registry);

    QVBoxLayout* rows_;
    std::vector<std::array<QComboBox*, 2>> boxes_;
    std::vector<std::string> selection_;
    std::size_t pairCount_ = 0;
};

}  // namespace arvelo
