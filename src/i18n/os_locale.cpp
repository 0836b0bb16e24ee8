#include "i18n/os_locale.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <clocale>
#include <cstdlib>
#endif

namespace arvelo {

#ifdef _WIN32

std::string osLocaleName() {
    wchar_t buffer[LOCALE_NAME_MAX_LENGTH] = {};
    const int length = GetUserDefaultLocaleName(buffer, LOCALE_NAME_MAX_LENGTH);
    std::string name;
    // Locale names are plain ASCII ("cs-CZ"); the terminating null is not part of the name.
    for (int i = 0; i + 1 < length; ++i) name.push_back(static_cast<char>(buffer[i] & 0x7F));
    return name;
}

#else

std::string osLocaleName() {
    // The order in which POSIX decides the language of messages.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    const char* current = std::setlocale(LC_MESSAGES, nullptr);
    return current != nullptr ? current : "";
}

#endif

}  // namespace arvelo
