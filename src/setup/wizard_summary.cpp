#include "setup/wizard_summary.h"

namespace arvelo {

namespace {

std::string n(std::int64_t value) { return std::to_string(value); }

}  // namespace

std::string summaryText(const WizardState& state, AppLanguage language) {
    const bool english = language == AppLanguage::english;
    const std::int64_t count = state.participants();
    const WizardSettings& s = state.settings;
    if (count < 2) return english ? "Add at least 2 participants." : "Přidejte alespoň 2 účastníky.";
    switch (s.system) {
        case TournamentSystem::roundRobin: {
            const std::string matches = n(count * (count - 1) / 2);
            const std::string rounds = n(count % 2 == 1 ? count : count - 1);
            return english ? "Round robin: " + matches + " matches, " + rounds + " rounds."
                           : "Každý s každým: " + matches + " zápasů, " + rounds + " kol.";
        }
        case TournamentSystem::swiss:
            return english
                       ? "Swiss system: " + n(s.swissRounds) + " rounds, opponents are paired by the current standings."
                       : "Švýcarský systém: " + n(s.swissRounds) +
                             " kol, další soupeři se párují podle průběžného pořadí.";
        case TournamentSystem::groupsPlayoff: {
            const std::string playoff = n(s.groupCount * s.advancePerGroup);
            return english ? "Groups + playoffs: " + n(s.groupCount) + " groups, " + n(s.advancePerGroup) +
                                 " advance from each group (" + playoff + " participants in the playoffs)."
                           : "Skupiny + play-off: " + n(s.groupCount) + " skupin, postupují " + n(s.advancePerGroup) +
                                 " z každé skupiny (" + playoff + " účastníků do play-off).";
        }
        case TournamentSystem::singleElimination:
            if (s.randomDrawEachRound)
                return english ? "UK Open: " + n(count) + " participants, approximately " + n(count - 1) +
                                     " matches. A new random draw follows every round."
                               : "UK Open: " + n(count) + " účastníků, přibližně " + n(count - 1) +
                                     " hraných zápasů. Po každém kole proběhne nový náhodný los.";
            break;
        case TournamentSystem::doubleElimination:
            break;
    }
    std::int64_t slots = 2;
    while (slots < count) slots *= 2;
    return english ? "Single-elimination bracket: " + n(slots) + " slots, " + n(slots - count) +
                         " byes, approximately " + n(count - 1) + " matches."
                   : "Jednoduchý pavouk: " + n(slots) + " míst, " + n(slots - count) + " volných losů, přibližně " +
                         n(count - 1) + " hraných zápasů.";
}

}  // namespace arvelo
