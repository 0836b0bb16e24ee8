#pragma once

#include <optional>

#include "model/enums.h"
#include "model/records.h"

namespace arvelo {

// The language of the stored "app_language" object: "czech" or "english"
// under "language"; anything else, or nothing stored, gives the system's.
AppLanguage startupLanguage(const std::optional<Json>& stored);

}  // namespace arvelo
