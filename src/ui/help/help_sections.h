#pragma once

#include <string>
#include <vector>

namespace arvelo {

// One tab of the help screen; all texts Czech, translated when shown.
struct HelpSection {
    std::string tab;
    std::string title;
    std::string introduction;
    std::vector<std::string> points;
};

const std::vector<HelpSection>& helpSections();

}  // namespace arvelo
