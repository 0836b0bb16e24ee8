#pragma once
// The rules of a new tournament as the wizard holds them, with the sport
// presets and the changes that one setting makes to others. Plain data and
// plain functions: no widgets, so every rule is tested on its own.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/enums.h"
#include "model/names.h"

namespace arvelo {

struct WizardSettings {
    std::string name;  // as typed; trimmed when used
    std::string sport = "Šipky";
    ParticipantType type = ParticipantType::individual;
    TournamentSystem system = TournamentSystem::singleElimination;
    BracketLayout bracketLayout = BracketLayout::leftToRight;
    GrandFinalMode grandFinalMode = GrandFinalMode::resetIfLoserWins;
    ScoringMode grandFinalScoringMode = ScoringMode::firstToWins;
    std::int64_t grandFinalValue = 3;
    std::int64_t stations = 1;
    ScoringMode scoringMode = ScoringMode::unrestricted;
    std::int64_t scoringValue = 6;
    ScoreDetailMode scoreDetailMode = ScoreDetailMode::none;
    std::int64_t setTarget = 0;
    std::int64_t decidingSetTarget = 0;
    std::int64_t setScoreCap = 0;
    bool winByTwo = false;
    std::string scoreUnitLabel = "body";
    std::int64_t winPoints = 3;
    std::int64_t drawPoints = 1;
    std::int64_t lossPoints = 0;
    bool volleyballTablePoints = false;
    bool randomDrawEachRound = false;
    std::string croquetDiscipline = "Golf kroket";
    std::int64_t swissRounds = 5;
    bool swissRoundsOverridden = false;
    std::int64_t groupCount = 4;
    std::int64_t advancePerGroup = 2;
    bool manualPlayoffSeeding = false;
    bool hasEntryFee = false;
    bool hasWaitingPeriod = false;
    std::int64_t waitingPeriodMinutes = 5;
    bool bestWomanAward = false;
    // Darts: the legs scored at the board, with the X01 game they play.
    bool scoredAtBoard = false;
    std::int64_t x01StartScore = 501;
    X01OutRule x01OutRule = X01OutRule::doubleOut;
    X01InRule x01InRule = X01InRule::straightIn;
    std::int64_t wizardStep = 0;
    std::int64_t seed = 0;
    std::int64_t pairSeed = 0;

    friend bool operator==(const WizardSettings&, const WizardSettings&) = default;
};

// What the drop-downs offer.
namespace wizardChoices {
inline const std::vector<std::string> sports = {"Šipky",     "Nohejbal", "Fotbal",   "Tenis",   "Stolní tenis",
                                                "Badminton", "Kroket",   "Volejbal", "E-sport", "Jiný"};
inline const std::vector<std::string> croquetDisciplines = {"Golf kroket", "Asociační kroket", "Zahradní kroket"};
inline constexpr std::array<std::int64_t, 3> groupCounts = {2, 4, 8};
inline constexpr std::array<std::int64_t, 3> advancing = {1, 2, 4};
inline constexpr std::array<std::int64_t, 10> waitingMinutes = {1, 2, 3, 5, 10, 15, 20, 30, 45, 60};
inline constexpr std::int64_t maxStations = 16;
inline constexpr std::int64_t maxScoringValue = 20;
inline constexpr std::int64_t maxSetScore = 30;
inline constexpr std::int64_t maxTablePoints = 10;
inline constexpr std::int64_t maxSwissRounds = 12;
inline constexpr std::int64_t maxWaitingMinutes = 60;
inline constexpr std::array<std::int64_t, 3> x01StartScores = {301, 501, 701};
}  // namespace wizardChoices

// What a new tournament starts from: the defaults with the preset of the
// default sport applied, as if the organiser had picked it.
WizardSettings newTournamentSettings();

// Settings changed by choosing a value; each applies the coupled changes.
void chooseSport(WizardSettings& settings, const std::string& sport);
void chooseSystem(WizardSettings& settings, TournamentSystem system);
void chooseRandomDrawEachRound(WizardSettings& settings, bool on);
void chooseScoringMode(WizardSettings& settings, ScoringMode mode);
void chooseSets(WizardSettings& settings, bool on);
void chooseCroquetDiscipline(WizardSettings& settings, const std::string& discipline);
// The rounds chosen by hand stay until the recommendation is used again.
void chooseSwissRounds(WizardSettings& settings, std::int64_t rounds);
void useSwissRecommendation(WizardSettings& settings, std::int64_t plannedParticipants);
// Follows the participant count unless the rounds were chosen by hand.
void followSwissRecommendation(WizardSettings& settings, std::int64_t plannedParticipants);
// The "use the recommendation" button does something.
bool swissRecommendationDiffers(const WizardSettings& settings, std::int64_t plannedParticipants);

// Which controls step 0 shows.
bool showsDrawMethod(const WizardSettings& settings);
bool showsBracketLayout(const WizardSettings& settings);
bool showsGroups(const WizardSettings& settings);
bool showsGrandFinal(const WizardSettings& settings);
bool showsCustomFinal(const WizardSettings& settings);
bool showsScoringValue(const WizardSettings& settings);
bool showsCroquetDiscipline(const WizardSettings& settings);
bool showsSetsSwitch(const WizardSettings& settings);
bool showsSetDetails(const WizardSettings& settings);
bool showsTablePoints(const WizardSettings& settings);
bool showsVolleyballPoints(const WizardSettings& settings);
bool showsSwissRounds(const WizardSettings& settings);
// The X01 settings belong to darts.
bool showsX01Settings(const WizardSettings& settings);
// The best-woman award applies to individuals only.
bool bestWomanAvailable(const WizardSettings& settings);

// The tournament name as it is kept (model/names.h).
std::string cleanedName(const WizardSettings& settings);
// Why the tournament name cannot be kept (tournamentNameRule), if it cannot.
std::optional<TextFault> nameFault(const WizardSettings& settings);

}  // namespace arvelo
