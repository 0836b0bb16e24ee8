/*
 * Turns the wizard's state into a drawn tournament. creationRefusal holds the checks for the
 * caller to run first, since buildTournament does not call it. buildTournament then makes the
 * participants from the starting list and registry, packs them with the settings for the engine,
 * and lets the engine create the tournament. The settings that are not handed to the engine are
 * written onto the result afterwards.
 */
#include "setup/tournament_builder.h"

#include <algorithm>

#include "engine/create.h"
#include "model/random.h"

namespace arvelo {

namespace {

// The pointer refers into the registry vector, so it is valid only while that vector is unchanged;
// null means the player is not registered.
const Player* findPlayer(const std::vector<Player>& registry, const std::string& id) {
    const auto found = std::find_if(registry.begin(), registry.end(), [&id](const Player& p) { return p.id == id; });
    return found == registry.end() ? nullptr : &*found;
}

Participant newParticipant(std::string name) {
    Participant p;
    p.id = uuidV4();
    p.name = std::move(name);
    return p;
}

ScoringRule scoringRule(const WizardSettings& s) {
    ScoringRule rule;
    rule.mode = s.scoringMode;
    rule.value = s.scoringValue;
    rule.detailMode = s.scoreDetailMode;
    rule.setTarget = s.setTarget;
    rule.decidingSetTarget = s.decidingSetTarget;
    rule.winByTwo = s.winByTwo;
    rule.setScoreCap = s.setScoreCap;
    rule.unitLabel = s.scoreUnitLabel;
    return rule;
}

std::optional<ScoringRule> grandFinalRule(const WizardSettings& s) {
    // Without a rule of its own the grand final gets nullopt, even if the wizard still holds a
    // mode and value from an earlier choice.
    if (s.grandFinalMode != GrandFinalMode::singleMatchCustom) return std::nullopt;
    ScoringRule rule;
    rule.mode = s.grandFinalScoringMode;
    rule.value = s.grandFinalValue;
    return rule;
}

}  // namespace

std::optional<std::string> creationRefusal(const WizardState& state) {
    // Asked first, so a pair tournament without confirmed pairs gets this message even when the
    // name is also missing.
    if (state.settings.type == ParticipantType::pair && !state.list.pairsConfirmed)
        return "Nejprve vytvořte a potvrďte dvojice.";
    const std::optional<TextFault> fault = nameFault(state.settings);
    // A blank name is left to the next check, whose message covers both the name and the number of
    // participants; other faults of the name get their own message.
    if (fault && *fault != TextFault::blank) return faultMessage(*fault, tournamentNameRule);
    if (fault || state.participants() < 2) return "Zadejte název a alespoň 2 účastníky.";
    return std::nullopt;
}

std::vector<Participant> buildParticipants(const WizardState& state, const std::vector<Player>& registry) {
    const WizardSettings& s = state.settings;
    const StartingList& list = state.list;
    std::vector<Participant> participants;
    if (s.type == ParticipantType::pair) {
        for (const Pair& pair : list.pairs) {
            const Player* first = findPlayer(registry, pair[0]);
            const Player* second = findPlayer(registry, pair[1]);
            // A player missing from the registry appears under the bare identifier, so the pair
            // keeps both members and the number of pairs does not change.
            Participant p =
                newParticipant((first ? shortName(*first) : pair[0]) + " / " + (second ? shortName(*second) : pair[1]));
            p.playerIds = {pair[0], pair[1]};
            p.strengthClass = pairStrength(list, pair);
            // Without an entry fee the pair counts as paid; with one, both players must have paid.
            p.entryFeePaid = !s.hasEntryFee || pairPaid(list, pair);
            participants.push_back(std::move(p));
        }
        return participants;
    }
    for (const std::string& id : list.selected) {
        const Player* player = findPlayer(registry, id);
        // Unlike in a pair, a selected player who is no longer registered is left out, so the
        // result can be shorter than the selection.
        if (!player) continue;
        Participant p = newParticipant(player->displayName);
        p.playerIds = {id};
        p.gender = player->gender;
        p.strengthClass = list.strengthOf(id);
        p.entryFeePaid = !s.hasEntryFee || list.paid.count(id) > 0;
        participants.push_back(std::move(p));
    }
    for (const std::string& guest : list.guests) {
        // A guest or team has no registry entry, so playerIds, gender and strengthClass keep the
        // defaults of Participant.
        Participant p = newParticipant(guest);
        p.entryFeePaid = false;
        participants.push_back(std::move(p));
    }
    return participants;
}

CreateSettings createSettings(const WizardState& state, std::vector<Participant> participants) {
    const WizardSettings& s = state.settings;
    CreateSettings c;
    c.id = uuidV4();
    // The cleaned name is stored, not the text as typed.
    c.name = cleanedName(s);
    c.date = DateTime::now();
    c.sport = s.sport;
    c.participantType = s.type;
    c.participants = std::move(participants);
    c.system = s.system;
    c.scoringRule = scoringRule(s);
    c.seed = s.seed;
    c.stationCount = s.stations;
    c.randomDrawEachRound = s.randomDrawEachRound;
    c.swissRounds = s.swissRounds;
    c.groupCount = s.groupCount;
    c.advancePerGroup = s.advancePerGroup;
    c.manualPlayoffSeeding = s.manualPlayoffSeeding;
    c.winPoints = s.winPoints;
    c.drawPoints = s.drawPoints;
    c.lossPoints = s.lossPoints;
    c.bracketLayout = s.bracketLayout;
    c.grandFinalMode = s.grandFinalMode;
    c.grandFinalScoringRule = grandFinalRule(s);
    return c;
}

Tournament buildTournament(const WizardState& state, const std::vector<Player>& registry) {
    const WizardSettings& s = state.settings;
    // The participants are built here and moved through createSettings, so their new identifiers
    // are the ones the engine draws with.
    Tournament tournament = TournamentEngine::create(createSettings(state, buildParticipants(state, registry)));
    tournament.hasEntryFee = s.hasEntryFee;
    // The wizard keeps its minutes while the switch is off, so 0 has to be written for a
    // tournament without a waiting period.
    tournament.waitingPeriodMinutes = s.hasWaitingPeriod ? s.waitingPeriodMinutes : 0;
    // The switch may still be on from before the type changed, so the type is checked again here.
    tournament.bestWomanAward = s.bestWomanAward && s.type == ParticipantType::individual;
    tournament.volleyballTablePoints = s.volleyballTablePoints;
    // Start score and in and out rules are passed on only for darts scored at the board; otherwise
    // x01 stays as the engine left it.
    if (showsX01Settings(s) && s.scoredAtBoard)
        tournament.x01 = X01Settings{s.x01StartScore, s.x01OutRule, s.x01InRule};
    return tournament;
}

}  // namespace arvelo
