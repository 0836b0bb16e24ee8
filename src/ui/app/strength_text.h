#pragma once
// A strength class as the starting lists of the wizard and of a running
// tournament show it.

#include <QString>

#include "model/enums.h"

namespace arvelo {

// "Síla A" … "Síla D" in the current language.
QString strengthText(StrengthClass strength);

}  // namespace arvelo
