#include "ui/home/home_entries.h"

#include "i18n/localization.h"
#include "ui/home/about_dialog.h"
#include "ui/home/home_page.h"
#include "ui/players/players_page.h"
#include "ui/settings/settings_page.h"

namespace arvelo {

std::vector<HomeEntry> homeEntries(HomePage& home, const std::optional<Tournament>&) {
    std::vector<HomeEntry> entries;
    entries.push_back({icons::group, "Databáze hráčů", tr("Uloženo lokálně, maximálně 100 hráčů"),
                       [&home] { home.open(new PlayersPage(home.context())); }});
    entries.push_back({icons::settings, "Nastavení", tr("Průvodce a umístění databáze"),
                       [&home] { home.open(new SettingsPage(home.context())); }});
    entries.push_back({icons::info, "O aplikaci", tr("Plná offline Windows verze"), [&home] { showAboutDialog(&home); }});
    return entries;
}

}  // namespace arvelo
