#pragma once
// The countdown text of a called match, Czech (translated when shown):
// "Zbývá 04:59", "Čekací doba vypršela" or "Čekání nebylo spuštěno".

#include <string>

#include "model/records.h"

namespace arvelo {

std::string arrivalTimeLabel(const TournamentMatch& match);

}  // namespace arvelo
