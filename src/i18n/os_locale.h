#pragma once
// The name of the operating system's user locale, such as "cs_CZ.UTF-8" or "en-US".

#include <string>

namespace arvelo {

// Empty when the system names none.
std::string osLocaleName();

}  // namespace arvelo
