/*
 * Keeps the wizard's settings consistent as the organiser makes choices. The choose functions
 * write a choice together with the settings that depend on it, and the shows functions derive from
 * the current settings which controls apply. chooseSport resets the scoring and then applies a
 * preset, so it overwrites scoring choices made before it. The number of Swiss rounds follows the
 * recommendation until the organiser picks one, and useSwissRecommendation returns to following
 * it.
 */
#include "setup/wizard_settings.h"

#include <algorithm>
#include <optional>

#include "engine/swiss.h"
#include "model/names.h"

namespace arvelo {

namespace {

const std::string darts = "Šipky";

// One row of the sport presets; an empty optional leaves the value as it is.
struct SportPreset {
    const char* sport;
    ScoringMode mode;
    std::optional<std::int64_t> value;
    // The four fields that follow are used only when this is true.
    bool sets;
    std::int64_t setTarget;
    std::int64_t decidingSetTarget;
    bool winByTwo;
    std::int64_t setScoreCap;
    const char* unit;
};

// Sports are matched by their exact text, so a changed spelling here must also be changed in the
// comparisons with sport names in the functions below.
const SportPreset presets[] = {
    {"Šipky", ScoringMode::firstToWins, 2, false, 0, 0, false, 0, "legy"},
    {"Nohejbal", ScoringMode::firstToWins, 2, true, 10, 10, false, 10, "sety"},
    {"Tenis", ScoringMode::firstToWins, 2, true, 6, 6, true, 7, "sady"},
    {"Stolní tenis", ScoringMode::firstToWins, 3, true, 11, 11, true, 0, "sety"},
    {"Badminton", ScoringMode::firstToWins, 2, true, 21, 21, true, 30, "sety"},
    {"Volejbal", ScoringMode::firstToWins, 3, true, 25, 15, true, 0, "sety"},
    {"Kroket", ScoringMode::targetScore, 7, false, 0, 0, false, 0, "body"},
    {"Fotbal", ScoringMode::unrestricted, std::nullopt, false, 0, 0, false, 0, "góly"},
};

bool isDarts(const WizardSettings& s) { return s.sport == darts; }

// These systems have a table, so they are the ones that offer points for a win, draw and loss.
bool isTableSystem(TournamentSystem system) {
    return system == TournamentSystem::roundRobin || system == TournamentSystem::swiss ||
           system == TournamentSystem::groupsPlayoff;
}

}  // namespace

void chooseSport(WizardSettings& s, const std::string& sport) {
    s.sport = sport;
    // Everything a preset may set is cleared first, so sets from volleyball, for instance, do not
    // stay behind when football is chosen.
    s.scoreDetailMode = ScoreDetailMode::none;
    s.setScoreCap = 0;
    s.decidingSetTarget = 0;
    s.setTarget = 0;
    s.winByTwo = false;
    s.scoreUnitLabel = "body";
    s.volleyballTablePoints = false;
    // Drawing each round anew and scoring at the board are offered for darts only, so another
    // sport must not keep them switched on.
    if (!isDarts(s)) {
        s.randomDrawEachRound = false;
        s.scoredAtBoard = false;
    }
    const auto* preset = std::find_if(std::begin(presets), std::end(presets),
                                      [&sport](const SportPreset& p) { return sport == p.sport; });
    if (preset == std::end(presets)) {
        // E-sport and any other sport: the organiser sets the rule.
        s.scoringMode = ScoringMode::unrestricted;
        // The scoring value is left as it was, since unrestricted scoring does not show it, and
        // the unit stays "body" from the reset.
        return;
    }
    s.scoringMode = preset->mode;
    // Football has no value in its row, so the previous one stays in the settings.
    if (preset->value) s.scoringValue = *preset->value;
    if (preset->sets) {
        s.scoreDetailMode = ScoreDetailMode::sets;
        s.setTarget = preset->setTarget;
        s.decidingSetTarget = preset->decidingSetTarget;
        s.winByTwo = preset->winByTwo;
        s.setScoreCap = preset->setScoreCap;
    }
    s.scoreUnitLabel = preset->unit;
    if (sport == "Volejbal") s.volleyballTablePoints = true;
    // Matches the row for this sport: target score 7 is also what chooseCroquetDiscipline sets for
    // this discipline.
    if (sport == "Kroket") s.croquetDiscipline = "Golf kroket";
    if (sport == "Fotbal") {
        s.winPoints = 3;
        s.drawPoints = 1;
        s.lossPoints = 0;
    }
}

WizardSettings newTournamentSettings() {
    WizardSettings settings;
    // Applies the preset of the default sport, so a new wizard starts with the same rules as after
    // choosing that sport by hand. The argument is the very string being assigned in chooseSport,
    // which std::string allows.
    chooseSport(settings, settings.sport);
    return settings;
}

void chooseSystem(WizardSettings& s, TournamentSystem system) {
    s.system = system;
    // A new draw for each round exists only in single elimination. Left on, it would also hide the
    // bracket layout in the other bracket systems.
    if (system != TournamentSystem::singleElimination) s.randomDrawEachRound = false;
}

void chooseRandomDrawEachRound(WizardSettings& s, bool on) {
    s.randomDrawEachRound = on;
    // The layout control is hidden while this is on, so the layout is put back to a fixed value
    // that the organiser could not change from there.
    if (on) s.bracketLayout = BracketLayout::leftToRight;
}

void chooseScoringMode(WizardSettings& s, ScoringMode mode) {
    s.scoringMode = mode;
    // Sets are offered only when playing to a number of wins, so other modes must not leave them
    // switched on without a visible switch.
    if (mode != ScoringMode::firstToWins) s.scoreDetailMode = ScoreDetailMode::none;
}

void chooseSets(WizardSettings& s, bool on) {
    if (!on) {
        s.scoreDetailMode = ScoreDetailMode::none;
        return;
    }
    s.scoreDetailMode = ScoreDetailMode::sets;
    // Both targets must be at least 1. A missing deciding target copies the normal one: 25 and 0
    // become 25 and 25, while 25 and 15 stay. Switching sets off keeps the targets for the next
    // time.
    if (s.setTarget < 1) s.setTarget = 1;
    if (s.decidingSetTarget < 1) s.decidingSetTarget = s.setTarget;
}

void chooseCroquetDiscipline(WizardSettings& s, const std::string& discipline) {
    s.croquetDiscipline = discipline;
    if (discipline == "Golf kroket") {
        s.scoringMode = ScoringMode::targetScore;
        s.scoringValue = 7;
    } else {
        chooseScoringMode(s, ScoringMode::unrestricted);
    }
}

void chooseSwissRounds(WizardSettings& s, std::int64_t rounds) {
    s.swissRounds = rounds;
    // From here on changes in the number of participants leave the rounds alone, until
    // useSwissRecommendation clears the mark.
    s.swissRoundsOverridden = true;
}

void useSwissRecommendation(WizardSettings& s, std::int64_t plannedParticipants) {
    s.swissRoundsOverridden = false;
    s.swissRounds = TournamentEngine::recommendedSwissRounds(plannedParticipants);
}

void followSwissRecommendation(WizardSettings& s, std::int64_t plannedParticipants) {
    // Does nothing for other systems, so their stored number of rounds stays as it is.
    if (s.system == TournamentSystem::swiss && !s.swissRoundsOverridden)
        s.swissRounds = TournamentEngine::recommendedSwissRounds(plannedParticipants);
}

bool swissRecommendationDiffers(const WizardSettings& s, std::int64_t plannedParticipants) {
    // A number picked by hand counts as different even when it equals the recommendation, because
    // it will not follow later changes.
    return s.swissRoundsOverridden || s.swissRounds != TournamentEngine::recommendedSwissRounds(plannedParticipants);
}

bool showsDrawMethod(const WizardSettings& s) { return isDarts(s) && s.system == TournamentSystem::singleElimination; }

bool showsBracketLayout(const WizardSettings& s) {
    const bool bracket = s.system == TournamentSystem::singleElimination ||
                         s.system == TournamentSystem::doubleElimination || s.system == TournamentSystem::groupsPlayoff;
    // With a new draw each round there is no fixed bracket to lay out.
    return bracket && !s.randomDrawEachRound;
}

bool showsGroups(const WizardSettings& s) { return s.system == TournamentSystem::groupsPlayoff; }

bool showsGrandFinal(const WizardSettings& s) { return s.system == TournamentSystem::doubleElimination; }

bool showsCustomFinal(const WizardSettings& s) {
    return showsGrandFinal(s) && s.grandFinalMode == GrandFinalMode::singleMatchCustom;
}

bool showsScoringValue(const WizardSettings& s) { return s.scoringMode != ScoringMode::unrestricted; }

bool showsCroquetDiscipline(const WizardSettings& s) { return s.sport == "Kroket"; }

// Darts plays to a number of wins too, but does not offer sets.
bool showsSetsSwitch(const WizardSettings& s) { return !isDarts(s) && s.scoringMode == ScoringMode::firstToWins; }

// Tests the stored detail mode, not the scoring mode; chooseScoringMode clears the detail mode
// when sets stop applying.
bool showsSetDetails(const WizardSettings& s) { return !isDarts(s) && s.scoreDetailMode == ScoreDetailMode::sets; }

bool showsTablePoints(const WizardSettings& s) { return isTableSystem(s.system); }

bool showsVolleyballPoints(const WizardSettings& s) { return showsTablePoints(s) && s.sport == "Volejbal"; }

bool showsSwissRounds(const WizardSettings& s) { return s.system == TournamentSystem::swiss; }

// Depends on the sport alone. Whether the game is scored at the board is a separate setting that
// the tournament builder checks as well.
bool showsX01Settings(const WizardSettings& s) { return isDarts(s); }

bool bestWomanAvailable(const WizardSettings& s) { return s.type == ParticipantType::individual; }

std::string cleanedName(const WizardSettings& s) { return cleanedText(s.name); }

std::optional<TextFault> nameFault(const WizardSettings& s) { return textFault(s.name, tournamentNameRule); }

}  // namespace arvelo
