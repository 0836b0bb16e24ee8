#pragma once
// Everything the wizard knows about the tournament being set up: the rules
// and the starting list, with the changes that reach from one to the other
// (the participant type and the entry fee touch the list; the list moves the
// recommended number of Swiss rounds). Every operation is one organiser's
// action; a refused one returns its Czech message and changes nothing.

#include <optional>
#include <string>

#include "setup/starting_list.h"
#include "setup/wizard_settings.h"

namespace arvelo {

using Refusal = std::optional<std::string>;

struct WizardState {
    WizardSettings settings;
    StartingList list;

    std::int64_t participants() const { return participantCount(list, settings.type); }
    std::int64_t planned() const { return plannedParticipantCount(list, settings.type); }
    std::int64_t limit() const { return participantLimit(settings.type, settings.system); }
    std::int64_t counted() const { return countedAgainstLimit(list, settings.type); }
    // One more player, guest or team may join.
    bool roomForMore() const { return counted() < limit(); }

    // Rules that touch the starting list.
    void setType(ParticipantType type);
    void setSystem(TournamentSystem system);
    void setEntryFee(bool on);
    void useSwissRecommendation();

    // The starting list.
    Refusal addPlayer(const std::string& playerId);
    void removePlayer(const std::string& playerId);
    void clearPlayers();
    void setStrength(const std::string& playerId, StrengthClass strength);
    void setPaid(const std::string& playerId, bool paid);
    Refusal addGuest(const std::string& typedName);
    void removeGuest(const std::string& name);
    Refusal makePairs(bool random);
    void placeInPair(std::size_t pair, int slot, const std::string& playerId);
    void confirmPairs();

    // After any change of the participant count.
    void followSwissRecommendation();

    friend bool operator==(const WizardState&, const WizardState&) = default;

private:
    void discardPairs();
};

// The message shown when the starting list is full.
inline constexpr const char* fullListMessage =
    "Startovní listina je plná, další účastník se do zvoleného systému nevejde.";

}  // namespace arvelo
