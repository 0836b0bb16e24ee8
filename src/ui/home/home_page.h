#pragma once
// The main menu, the bottom screen for the rest of the session.

#include <optional>

#include "storage/tournament_summary.h"
#include "ui/nav/page.h"

class QVBoxLayout;
class QToolButton;

namespace arvelo {

class GuideTour;
class StoredTournamentOpener;

class HomePage : public Page {
    Q_OBJECT
public:
    explicit HomePage(AppContext& context, QWidget* parent = nullptr);

    // Pushes a screen opened from the menu; the menu reloads when it closes.
    void open(Page* page);
    // Reads the active tournament and opens it on the tournament screen.
    void continueTournament();
    void returned() override;

    const std::optional<TournamentSummary>& activeTournament() const { return activeTournament_; }
    GuideTour& tour() const { return *tour_; }

signals:
    // The active tournament has been loaded and the menu drawn again.
    void menuReloaded();

private:
    void loadActiveTournament();
    void rebuildMenu();

    std::optional<TournamentSummary> activeTournament_;
    StoredTournamentOpener* opener_;
    GuideTour* tour_;
    QVBoxLayout* menu_;
};

}  // namespace arvelo
