/*
 * Applies the organiser's actions to the rules and the starting list together, so that the two
 * stay in step. Changing the selected players or the participant type drops the pairs formed so
 * far, along with their confirmation. Adding or removing participants, or changing the type or the
 * system, ends with the Swiss recommendation, which must come last because it reads the new state.
 */
#include "setup/wizard_state.h"

#include <algorithm>

#include "model/names.h"

namespace arvelo {

void WizardState::discardPairs() {
    list.pairs.clear();
    list.pairsConfirmed = false;
}

// The namespace prefix is needed: without it the name would find this member instead of the free
// function.
void WizardState::followSwissRecommendation() { arvelo::followSwissRecommendation(settings, planned()); }

void WizardState::setType(ParticipantType type) {
    settings.type = type;
    discardPairs();
    if (type == ParticipantType::team) {
        // Teams are entered by name only.
        list.selected.clear();
        // Paid marks are kept by player id, so they go together with the selection.
        list.paid.clear();
    }
    followSwissRecommendation();
}

void WizardState::setSystem(TournamentSystem system) {
    chooseSystem(settings, system);
    followSwissRecommendation();
}

void WizardState::setEntryFee(bool on) {
    settings.hasEntryFee = on;
    if (!on) list.paid.clear();
}

void WizardState::useSwissRecommendation() { arvelo::useSwissRecommendation(settings, planned()); }

Refusal WizardState::addPlayer(const std::string& playerId) {
    // Checked before the room, so a player already in a full list is no refusal.
    if (list.isSelected(playerId)) return std::nullopt;
    if (!roomForMore()) return fullListMessage;
    list.selected.push_back(playerId);
    // emplace keeps a class that is already there: removePlayer leaves it behind, so a player
    // taken out and added again gets the former class back, not d.
    list.strength.emplace(playerId, StrengthClass::d);
    discardPairs();
    followSwissRecommendation();
    return std::nullopt;
}

void WizardState::removePlayer(const std::string& playerId) {
    list.selected.erase(std::remove(list.selected.begin(), list.selected.end(), playerId), list.selected.end());
    list.paid.erase(playerId);
    discardPairs();
    followSwissRecommendation();
}

void WizardState::clearPlayers() {
    list.selected.clear();
    list.paid.clear();
    list.strength.clear();
    discardPairs();
    followSwissRecommendation();
}

void WizardState::setStrength(const std::string& playerId, StrengthClass strength) {
    list.strength[playerId] = strength;
}

void WizardState::setPaid(const std::string& playerId, bool paid) {
    if (paid && list.isSelected(playerId))
        list.paid.insert(playerId);
    else
        list.paid.erase(playerId);
}

Refusal WizardState::addGuest(const std::string& typedName) {
    // Blank input is ignored without a message, so it has to be caught before the name rule is
    // applied.
    if (trimmedText(typedName).empty()) return std::nullopt;
    // Typed characters that show nothing get a word, not silence.
    if (const auto fault = textFault(typedName, participantNameRule)) return faultMessage(*fault, participantNameRule);
    const std::string name = cleanedText(typedName);
    if (!roomForMore()) return fullListMessage;
    list.guests.push_back(name);
    followSwissRecommendation();
    return std::nullopt;
}

void WizardState::removeGuest(const std::string& name) {
    // Only the first match is erased, so of two guests with the same name one stays.
    const auto found = std::find(list.guests.begin(), list.guests.end(), name);
    if (found != list.guests.end()) list.guests.erase(found);
    followSwissRecommendation();
}

Refusal WizardState::makePairs(bool random) { return formPairs(list, random, settings.pairSeed); }

void WizardState::placeInPair(std::size_t pair, int slot, const std::string& playerId) {
    arvelo::placeInPair(list, pair, slot, playerId);
}

// An empty list of pairs cannot be confirmed.
void WizardState::confirmPairs() { list.pairsConfirmed = !list.pairs.empty(); }

}  // namespace arvelo
