#include <atomic>
#include <cctype>
#include <map>
#include <utility>
#include <vector>

#include "i18n/language_text.h"
#include "i18n/localization.h"
#include "i18n/os_locale.h"
#include "i18n/pattern_rules.h"
#include "i18n/translation_table.h"

namespace arvelo {

namespace {

// The language is also read off the user-interface thread (exports draw their
// texts on threads of their own), so the value itself is atomic. Listeners are
// added, removed and called on the user-interface thread only.
std::atomic<AppLanguage>& currentLanguage() {
    static std::atomic<AppLanguage> language{AppLanguage::czech};
    return language;
}

struct ListenerRegistry {
    std::map<AppLocale::ListenerId, AppLocale::Listener> byId;
    AppLocale::ListenerId lastId = 0;
};

ListenerRegistry& listenerRegistry() {
    static ListenerRegistry listeners;
    return listeners;
}

}  // namespace

AppLanguage AppLocale::language() { return currentLanguage().load(); }

bool AppLocale::isEnglish() { return language() == AppLanguage::english; }

std::string AppLocale::locale() { return isEnglish() ? "en" : "cs"; }

AppLanguage AppLocale::setLanguage(AppLanguage language) {
    if (currentLanguage().exchange(language) == language) return language;
    // A listener may add or remove listeners while it is told: tell exactly
    // those present at the change that are still present when their turn comes,
    // and call a copy, so that a listener removing itself is not destroyed mid-call.
    std::vector<ListenerId> ids;
    for (const auto& entry : listenerRegistry().byId) ids.push_back(entry.first);
    for (ListenerId id : ids) {
        const auto found = listenerRegistry().byId.find(id);
        if (found == listenerRegistry().byId.end()) continue;
        const Listener listener = found->second;
        listener(language);
    }
    return language;
}

AppLanguage AppLocale::systemLanguage() { return languageOfLocaleName(osLocaleName()); }

AppLanguage AppLocale::languageOfLocaleName(std::string_view localeName) {
    if (localeName.size() < 2) return AppLanguage::english;
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return lower(localeName[0]) == 'c' && lower(localeName[1]) == 's' ? AppLanguage::czech : AppLanguage::english;
}

AppLocale::ListenerId AppLocale::addListener(Listener listener) {
    ListenerRegistry& listeners = listenerRegistry();
    const ListenerId id = ++listeners.lastId;
    listeners.byId.emplace(id, std::move(listener));
    return id;
}

void AppLocale::removeListener(ListenerId id) { listenerRegistry().byId.erase(id); }

std::string AppLocale::text(std::string_view czech) { return translate(czech, language()); }

std::string tr(std::string_view czech) { return AppLocale::text(czech); }

}  // namespace arvelo
