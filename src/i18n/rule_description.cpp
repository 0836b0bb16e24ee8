#include <algorithm>
#include <array>

#include "i18n/localization.h"
#include "i18n/plural.h"
#include "model/records.h"

namespace arvelo {

namespace {

// The words of a score unit (stored as its Czech plural, "legy") in the forms
// the rule texts need: after "Do" the genitive, after "Na" the accusative
// with "vítězný" agreeing in gender, and the English noun.
struct UnitWords {
    std::string_view unit;
    std::string_view genitiveOne;
    std::string_view genitiveMany;
    std::string_view winningOne;
    std::string_view winningFew;
    std::string_view winningMany;
    std::string_view englishOne;
    std::string_view englishOther;
};

constexpr std::array<UnitWords, 6> unitWords{{
    {"body", "bodu", "bodů", "vítězný bod", "vítězné body", "vítězných bodů", "point", "points"},
    {"legy", "legu", "legů", "vítězný leg", "vítězné legy", "vítězných legů", "leg", "legs"},
    {"sety", "setu", "setů", "vítězný set", "vítězné sety", "vítězných setů", "set", "sets"},
    {"sady", "sady", "sad", "vítěznou sadu", "vítězné sady", "vítězných sad", "set", "sets"},
    {"góly", "gólu", "gólů", "vítězný gól", "vítězné góly", "vítězných gólů", "goal", "goals"},
    {"hry", "hry", "her", "vítěznou hru", "vítězné hry", "vítězných her", "game", "games"},
}};

const UnitWords* wordsOf(std::string_view unit) {
    const auto found =
        std::find_if(unitWords.begin(), unitWords.end(), [unit](const UnitWords& w) { return w.unit == unit; });
    return found == unitWords.end() ? nullptr : &*found;
}

std::string_view pick(PluralForm form, std::string_view one, std::string_view few, std::string_view many) {
    return form == PluralForm::one ? one : form == PluralForm::few ? few : many;
}

// A target score or a number of wins. A unit of a stored document that the
// program does not know is named as it is, in brackets, where no ending has
// to agree with the number.
std::string limitText(const ScoringRule& rule, AppLanguage language) {
    const bool wins = rule.mode == ScoringMode::firstToWins;
    const std::string v = std::to_string(rule.value);
    const PluralForm form = pluralForm(language, rule.value);
    const UnitWords* words = wordsOf(rule.unitLabel);
    const std::string unknown = " (" + rule.unitLabel + ")";
    if (language == AppLanguage::english) {
        if (!words) return "First to " + v + (wins ? " wins" : "") + unknown;
        return "First to " + v + (wins ? " winning " : " ") +
               std::string(form == PluralForm::one ? words->englishOne : words->englishOther);
    }
    if (!words) return (wins ? "Na počet výher: " : "Do skóre ") + v + unknown;
    if (wins)
        return "Na " + v + " " + std::string(pick(form, words->winningOne, words->winningFew, words->winningMany));
    return "Do " + v + " " + std::string(form == PluralForm::one ? words->genitiveOne : words->genitiveMany);
}

// Only the rule without a limit can end level; whether it may depends on the
// system: never in a knockout, always in a table, in the groups but not in
// the playoff after them.
std::string unrestrictedText(TournamentSystem system, bool english) {
    switch (system) {
        case TournamentSystem::roundRobin:
        case TournamentSystem::swiss:
            return english ? "Unrestricted (draws allowed)" : "Bez omezení (remíza povolena)";
        case TournamentSystem::groupsPlayoff:
            return english ? "Unrestricted (draws in groups only)" : "Bez omezení (remíza jen ve skupinách)";
        case TournamentSystem::singleElimination:
        case TournamentSystem::doubleElimination:
            break;
    }
    return english ? "Unrestricted (no draw)" : "Bez omezení (bez remízy)";
}

}  // namespace

std::string ruleDescription(const ScoringRule& rule, TournamentSystem system, AppLanguage language) {
    const bool english = language == AppLanguage::english;
    std::string text;
    switch (rule.mode) {
        case ScoringMode::unrestricted:
            text = unrestrictedText(system, english);
            break;
        case ScoringMode::targetScore:
        case ScoringMode::firstToWins:
            text = limitText(rule, language);
            break;
        case ScoringMode::fixedTotal:
            text = plural(language, rule.value, "Celkem {n} hra", "Celkem {n} hry", "Celkem {n} her");
            break;
    }
    if (rule.detailMode == ScoreDetailMode::sets) {
        text += english ? " (set to " : " (set do ";
        text += std::to_string(rule.setTarget);
        if (rule.decidingSetTarget >= 1 && rule.decidingSetTarget != rule.setTarget)
            text += (english ? ", deciding set to " : ", rozhodující do ") + std::to_string(rule.decidingSetTarget);
        if (rule.winByTwo) text += english ? ", win by 2" : ", rozdíl 2";
        if (rule.setScoreCap >= 1) text += (english ? ", cap " : ", nejvýše ") + std::to_string(rule.setScoreCap);
        text += ")";
    }
    return text;
}

std::string ruleDescription(const ScoringRule& rule, TournamentSystem system) {
    return ruleDescription(rule, system, AppLocale::language());
}

}  // namespace arvelo
