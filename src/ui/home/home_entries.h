#pragma once
// The menu of the home screen. Each screen that the home screen opens adds
// its entry to homeEntries(); the home screen only draws the list.

#include <QKeySequence>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "storage/tournament_summary.h"
#include "ui/widgets/icons.h"

namespace arvelo {

class HomePage;

struct HomeEntry {
    icons::Glyph icon;
    std::string title;     // Czech, translated when shown
    std::string subtitle;  // already in the current language
    std::function<void()> action;
    bool highlighted = false;
    QKeySequence keys = {};  // opens the entry from anywhere on the home screen
};

// The entries in menu order. Built again after every load of the active
// tournament and every language switch.
std::vector<HomeEntry> homeEntries(HomePage& home, const std::optional<TournamentSummary>& activeTournament);

}  // namespace arvelo
