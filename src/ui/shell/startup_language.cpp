/*
 * Parses the stored language setting and falls back to the system's language.
 */
#include "ui/shell/startup_language.h"

#include "i18n/localization.h"

namespace arvelo {

AppLanguage startupLanguage(std::string_view stored) {
    return parseEnum<AppLanguage>(stored).value_or(AppLocale::systemLanguage());
}

}  // namespace arvelo
