#pragma once

#include <string>
#include <vector>

#include "ui/guide/guide_overlay.h"

namespace arvelo {

// The five steps of the wizard's tour; the second explains the chosen sport.
std::vector<GuideStep> wizardTourSteps(const std::string& sport);

}  // namespace arvelo
