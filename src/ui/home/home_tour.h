#pragma once

#include <vector>

#include "ui/guide/guide_overlay.h"

namespace arvelo {

// The five steps of the home screen's tour.
std::vector<GuideStep> homeTourSteps();

}  // namespace arvelo
