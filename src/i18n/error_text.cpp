/*
 * Translates a copy, so the caller's error keeps its Czech text.
 */
#include "i18n/localization.h"

namespace arvelo {

std::string errorText(const ErrorValue& error) {
    ErrorValue shown = error;
    shown.czech = tr(error.czech);
    return plainText(shown);
}

}  // namespace arvelo
