#include "ui/shell/startup_language.h"

#include "i18n/localization.h"

namespace arvelo {

AppLanguage startupLanguage(const std::optional<Json>& stored) {
    if (stored && stored->is_object()) {
        const auto it = stored->find("language");
        if (it != stored->end() && it->is_string()) {
            if (*it == "czech") return AppLanguage::czech;
            if (*it == "english") return AppLanguage::english;
        }
    }
    return AppLocale::systemLanguage();
}

}  // namespace arvelo
