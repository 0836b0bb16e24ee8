#pragma once
// Chief header of localization: the current language and the translation of
// the program's Czech texts into English at display time.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/app_error.h"
#include "model/enums.h"

namespace arvelo {

struct ScoringRule;

class AppLocale {
public:
    AppLocale() = delete;

    using Listener = std::function<void(AppLanguage)>;
    using ListenerId = std::uint64_t;

    // The observable current language; Czech until set.
    static AppLanguage language();
    static bool isEnglish();
    // "en" or "cs", for the window toolkit.
    static std::string locale();
    // Tells the listeners only when the value changes; returns the value.
    static AppLanguage setLanguage(AppLanguage language);
    // Czech when the operating system's locale name starts with "cs" in any case.
    static AppLanguage systemLanguage();
    // The same decision for a given locale name (such as "cs_CZ.UTF-8").
    static AppLanguage languageOfLocaleName(std::string_view localeName);

    static ListenerId addListener(Listener listener);
    static void removeListener(ListenerId id);

    // The Czech text in the current language. Never fails.
    static std::string text(std::string_view czech);
};

// The same as AppLocale::text.
std::string tr(std::string_view czech);

// The text people read for a failure, in the current language: the Czech
// text translated and the detail after it as it is. Called when the failure
// is shown, on the user-interface thread.
std::string errorText(const ErrorValue& error);

// The scoring rule of a tournament of the system in words; the system decides
// whether a match may end level. In the given or the current language.
std::string ruleDescription(const ScoringRule& rule, TournamentSystem system, AppLanguage language);
std::string ruleDescription(const ScoringRule& rule, TournamentSystem system);

}  // namespace arvelo
