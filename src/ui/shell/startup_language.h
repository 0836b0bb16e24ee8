#pragma once

#include <string_view>

#include "model/enums.h"

namespace arvelo {

// The stored language setting ("czech" or "english", Setting::language) when
// it names one; else, also for nothing stored, the system's.
AppLanguage startupLanguage(std::string_view stored);

}  // namespace arvelo
