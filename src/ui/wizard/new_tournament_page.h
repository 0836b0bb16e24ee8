#pragma once
// The wizard that sets up a new tournament: the rules (step 0), the starting
// list (step 1), a draft saved shortly after every change and when the
// wizard is left, and the creation that hands the drawn tournament to the
// tournament screen.

#include <QTimer>
#include <optional>
#include <vector>

#include "storage/player.h"
#include "ui/nav/page.h"
#include "ui/wizard/wizard_controls.h"

class QStackedWidget;

namespace arvelo {

class EntryStep;
class GuideTour;
class RulesStep;

class NewTournamentPage : public Page {
    Q_OBJECT
public:
    explicit NewTournamentPage(AppContext& context, QWidget* parent = nullptr);
    // Leaving the wizard writes the draft once more, unless it is still
    // loading or has created the tournament.
    ~NewTournamentPage() override;

    const WizardState& state() const { return state_; }
    bool loading() const { return loading_; }
    bool creating() const { return creating_; }
    GuideTour& tour() const { return *tour_; }
    RulesStep* rulesStep() const { return rules_; }
    EntryStep* entryStep() const { return entry_; }

    // How long after the last change the draft is written.
    static constexpr int draftDelayMs = 250;

private:
    struct Loaded;

    void load();
    void finishLoading(Loaded loaded);
    // The one way the organiser's changes reach the state: apply, redraw,
    // schedule the draft.
    void change(const WizardEdit& edit);
    void redraw();
    void scheduleDraftSave();
    void writeDraft();
    void continueToEntryList();
    void quickAdd();
    void create();
    void setCreating(bool creating);

    WizardState state_;
    std::vector<Player> registry_;
    bool loading_ = true;
    bool creating_ = false;
    QTimer draftTimer_;
    QStackedWidget* steps_;
    RulesStep* rules_;
    EntryStep* entry_;
    GuideTour* tour_;
};

}  // namespace arvelo
