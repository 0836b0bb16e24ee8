#pragma once
// The main menu, the bottom screen for the rest of the session.

#include <optional>

#include "model/records.h"
#include "ui/nav/page.h"

class QVBoxLayout;
class QToolButton;

namespace arvelo {

class GuideTour;

class HomePage : public Page {
    Q_OBJECT
public:
    explicit HomePage(AppContext& context, QWidget* parent = nullptr);

    // Pushes a screen opened from the menu; the menu reloads when it closes.
    void open(Page* page);
    void returned() override;

    const std::optional<Tournament>& activeTournament() const { return activeTournament_; }
    GuideTour& tour() const { return *tour_; }

signals:
    // The active tournament has been loaded and the menu drawn again.
    void menuReloaded();

private:
    void loadActiveTournament();
    void rebuildMenu();

    std::optional<Tournament> activeTournament_;
    GuideTour* tour_;
    QVBoxLayout* menu_;
};

}  // namespace arvelo
