#include "i18n/localization.h"
#include "model/records.h"

namespace arvelo {

std::string ruleDescription(const ScoringRule& rule) { return rule.description(AppLocale::language()); }

}  // namespace arvelo
