#include "setup/wizard_summary.h"

#include <algorithm>

#include "engine/tournament_engine.h"
#include "i18n/localization.h"
#include "i18n/plural.h"
#include "setup/tournament_builder.h"

namespace arvelo {

namespace {

// The draw has the same matches for any participants of the same number.
std::vector<Participant> placeholders(std::int64_t count) {
    // The count must not be negative, since the cast would turn it into a huge size; summaryText
    // calls this only with 2 or more. The ids run from "1" to the count, so they are unique.
    std::vector<Participant> participants(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < participants.size(); ++i) participants[i].id = std::to_string(i + 1);
    return participants;
}

std::string participantsText(std::int64_t count) {
    return plural(count, "{n} účastník", "{n} účastníci", "{n} účastníků");
}
std::string matchesText(std::int64_t count) { return plural(count, "{n} zápas", "{n} zápasy", "{n} zápasů"); }
std::string roundsText(std::int64_t count) { return plural(count, "{n} kolo", "{n} kola", "{n} kol"); }

// Slots and byes of the bracket's first round (of side A in double elimination).
std::string bracketText(const Tournament& t, std::int64_t count) {
    // Each first-round match offers two slots, and the slots left over after the participants are
    // byes. With four such matches and 6 participants that is 8 slots and 2 byes.
    std::int64_t slots = 0;
    for (const TournamentMatch& m : t.matches)
        if (m.round == 1 && m.bracketSide == BracketSide::winners) slots += 2;
    return plural(slots, "{n} místo", "{n} místa", "{n} míst") + ", " +
           plural(slots - count, "{n} volný los", "{n} volné losy", "{n} volných losů");
}

// With a new draw after every round there is no fixed bracket to describe, so that text leaves out
// slots and byes and gives only participants and matches.
std::string singleText(const Tournament& t, std::int64_t count, const std::string& matches, bool english) {
    if (t.randomDrawEachRound)
        return english
                   ? "UK Open: " + participantsText(count) + ", " + matches + ". A new random draw follows every round."
                   : "UK Open: " + participantsText(count) + ", " + matches +
                         ". Po každém kole proběhne nový náhodný los.";
    return (english ? "Single-elimination bracket: " : "Jednoduchý pavouk: ") + bracketText(t, count) + ", " + matches +
           ".";
}

// Which matches of side B turn into byes shows only as side A is played, so
// the drawn matches say too much. Counted by losses instead: everybody but
// the winner goes out after a second loss, and the repeat of the grand final
// (played when the winner of B wins the first) adds the one loss of the winner.
std::string doubleText(const Tournament& t, std::int64_t count, bool english) {
    // Each match hands out one loss. With 8 participants the 7 who go out take 14 losses, so 2 * 8
    // - 2 = 14 matches, and a repeated grand final makes 15.
    const std::int64_t matches = 2 * count - 2;
    const bool reset = t.grandFinalMode == GrandFinalMode::resetIfLoserWins;
    std::string text = (english ? "Double elimination, brackets A + B: " : "Dvě porážky – pavouk A + B: ") +
                       bracketText(t, count) + ", " + matchesText(matches);
    if (!reset) return text + (english ? " including the single final." : " včetně jediného finále.");
    const std::string withReset = std::to_string(matches + 1);
    return text + (english ? " including the final; " + withReset + " if the winner of bracket B wins the first final."
                           : " včetně finále; " + withReset + ", pokud první finále vyhraje vítěz B.");
}

std::string groupsText(const Tournament& t, bool english) {
    const std::vector<std::string> groups = TournamentEngine::groupIds(t);
    std::int64_t qualifiers = 0;
    for (const std::string& group : groups) {
        const auto members = static_cast<std::int64_t>(TournamentEngine::groupTable(t, group).size());
        // A group smaller than the number of advancing places can send only its own members: with
        // 4 places and 3 members it adds 3. Multiplying groups by places would count too many.
        qualifiers += std::min(members, t.advancePerGroup);
    }
    // The remaining matches of the fresh draw are presented as group matches alone; the playoff
    // matches are added separately below.
    const std::string groupMatches = plural(TournamentEngine::remainingMatchCount(t), "{n} zápas ve skupinách",
                                            "{n} zápasy ve skupinách", "{n} zápasů ve skupinách");
    // The Czech verb changes with the number too (postupuje 1, postupují 2, postupuje 5), so the
    // whole phrase goes through plural and not just the noun.
    const std::string advance = plural(t.advancePerGroup, "z každé skupiny postupuje {n}",
                                       "z každé skupiny postupují {n}", "z každé skupiny postupuje {n}");
    // A knockout match sends one participant out and one remains at the end, so 4 groups with 2
    // advancing from each give 8 qualifiers and 7 matches. The lower bound keeps zero qualifiers
    // from showing as -1.
    const std::string playoff = std::to_string(std::max<std::int64_t>(0, qualifiers - 1));
    const auto groupCount = static_cast<std::int64_t>(groups.size());
    return english ? "Groups + playoffs: " + plural(groupCount, "{n} skupina", "{n} skupiny", "{n} skupin") + ", " +
                         advance + " (" + participantsText(qualifiers) + " in the playoffs), " + groupMatches +
                         " and " + playoff + " in the playoffs."
                   : "Skupiny + play-off: " + plural(groupCount, "{n} skupina", "{n} skupiny", "{n} skupin") + ", " +
                         advance + " (" + participantsText(qualifiers) + " do play-off), " + groupMatches + " a " +
                         playoff + " v play-off.";
}

}  // namespace

std::string summaryText(const WizardState& state) {
    const bool english = AppLocale::isEnglish();
    const std::int64_t count = state.planned();
    // Returns before anything is drawn, so the formulas above always work with at least 2
    // participants.
    if (count < 2) return tr("Přidejte alespoň 2 účastníky.");
    Tournament t;
    try {
        // Settings that the engine refuses arrive here as an ArgumentError, and its text takes the
        // place of the summary.
        t = TournamentEngine::create(createSettings(state, placeholders(count)));
    } catch (const ArgumentError& refused) {
        return errorText(refused.value());
    }
    const std::string matches = matchesText(TournamentEngine::remainingMatchCount(t));
    switch (t.system) {
        case TournamentSystem::roundRobin:
            return (english ? "Round robin: " : "Každý s každým: ") + matches + ", " + roundsText(t.rounds()) + ".";
        case TournamentSystem::swiss:
            // The rounds are the number set for the tournament, while round robin above asks the
            // drawn tournament for its own.
            return english ? "Swiss system: " + roundsText(t.swissRounds) + ", " + matches +
                                 ", opponents are paired by the current standings."
                           : "Švýcarský systém: " + roundsText(t.swissRounds) + ", " + matches +
                                 ", soupeři se párují podle průběžného pořadí.";
        case TournamentSystem::groupsPlayoff:
            return groupsText(t, english);
        case TournamentSystem::doubleElimination:
            return doubleText(t, count, english);
        case TournamentSystem::singleElimination:
            // Leaves the switch so that the function ends in a return whatever the value of the
            // system.
            break;
    }
    return singleText(t, count, matches, english);
}

}  // namespace arvelo
