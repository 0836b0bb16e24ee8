#pragma once
// Translation into a language named by the caller, for texts made at once for
// readers of both languages (the players' phones) without touching the
// program's current language.

#include <string>
#include <string_view>

#include "model/enums.h"

namespace arvelo {

// The Czech text in `language`. Never fails.
std::string translate(std::string_view czech, AppLanguage language);

}  // namespace arvelo
