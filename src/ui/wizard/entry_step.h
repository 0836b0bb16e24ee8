#pragma once
// Step 1 of the wizard: the starting list. Registered players move between
// the registry column and the starting list, guests or teams are typed in,
// pairs are formed and confirmed, and the summary says what will be played.

#include <QWidget>
#include <vector>

#include "storage/player.h"
#include "ui/wizard/wizard_controls.h"

class QLabel;
class QPushButton;

namespace arvelo {

class ActionTableView;
class AvailablePlayersFilter;
class GuestsModel;
class PairsPanel;
class RegistryModel;
class StartingListModel;

class EntryStep : public QWidget {
    Q_OBJECT
public:
    EntryStep(const WizardState& state, const std::vector<Player>& registry, ChangeRoutine change,
              QWidget* parent = nullptr);

    void refresh();
    // The first text field of the step takes the focus, so that typing names can start at once.
    void focusFirstField();
    // The registry has been loaded again.
    void reloadRegistry();
    void showTypedValues();
    // While the tournament is being created the create button says so.
    void setCreating(bool creating);

signals:
    void backRequested();
    void quickAddRequested();
    void createRequested();
    void pairSeedEdited(std::int64_t seed);

private:
    // Applies an edit that may be refused and shows the refusal.
    void attempt(std::function<Refusal(WizardState&)> edit);
    void addGuest();
    // Empties the list at once and offers to bring it back.
    void clearAll();
    QWidget* registrySection();
    QWidget* pairsSection();
    QWidget* guestsSection();

    const WizardState& state_;
    const std::vector<Player>& registry_;
    ChangeRoutine change_;
    RegistryModel* registryModel_;
    AvailablePlayersFilter* available_;
    StartingListModel* listModel_;
    GuestsModel* guestsModel_;

    TrLabel* counter_;
    TrLabel* limitMessage_;
    QPushButton* quickAdd_;
    QWidget* registrySection_;
    QLabel* registryHeading_;
    QLabel* listHeading_;
    QPushButton* clearAll_;
    ActionTableView* registryView_;
    ActionTableView* listView_;
    QWidget* pairsSection_;
    TrLabel* oddWarning_;
    SeedField* pairSeed_;
    QPushButton* randomPairs_;
    PairsPanel* pairs_;
    QPushButton* confirmPairs_;
    QWidget* guestsSection_;
    Field* guestName_;
    QPushButton* addGuest_;
    ActionTableView* guestsView_;
    QLabel* summary_;
    QPushButton* create_;
    bool creating_ = false;
};

}  // namespace arvelo
