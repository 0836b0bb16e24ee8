#pragma once
// The folder into which the CSV and PDF exports write.

#include <QString>

#include "model/domain.h"

namespace arvelo {

// "Documents/ARVELO Turnaje/Export" under the user's profile folder
// (USERPROFILE); without that variable, "ARVELO Turnaje/Export" in the
// system's documents folder. The tournament does not matter; nothing is created.
QString tournamentExportDirectory(const Tournament& tournament);

}  // namespace arvelo
