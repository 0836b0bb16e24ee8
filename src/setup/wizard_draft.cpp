/*
 * Writes the wizard's state to a JSON document and reads it back, and does the same for the
 * shorter document of the last starting list. The small readers check the type of a member before
 * taking it, so restoreDraft can go through the document member by member without failing on a bad
 * one. Order matters in restoreDraft: settings come first, then the selection, then the paid marks
 * and pairs that are checked against it, and last the Swiss recommendation. A key must be spelled
 * alike in draftDocument and restoreDraft, or its value is lost on the way.
 */
#include "setup/wizard_draft.h"

#include <algorithm>

namespace arvelo {

namespace {

template <typename E>
std::string stored(E value) {
    // Enumerations are stored by name rather than number, and readEnum turns the text back with
    // parseEnum.
    return std::string(name(value));
}

Json strengthObject(const StartingList& list) {
    Json strength = Json::object();
    // Writes the whole map, including classes of players who are not selected now, so that a class
    // survives a restart as well.
    for (const auto& [id, value] : list.strength) strength[id] = stored(value);
    return strength;
}

// Gives null for a missing key, so the readers can test presence and type in one condition. The
// pointer refers into the document and must not outlive it.
const Json* member(const Json& draft, const char* key) {
    const auto found = draft.find(key);
    return found == draft.end() ? nullptr : &*found;
}

void readText(const Json& draft, const char* key, std::string& target) {
    if (const Json* value = member(draft, key); value && value->is_string()) target = value->get<std::string>();
}

template <typename E>
void readEnum(const Json& draft, const char* key, E& target) {
    if (const Json* value = member(draft, key); value && value->is_string())
        if (auto parsed = parseEnum<E>(value->get<std::string>())) target = *parsed;
}

void readInteger(const Json& draft, const char* key, std::int64_t& target) {
    // Only whole JSON numbers count: 3 is taken, while 3.5 and the text "3" leave the target as it
    // was.
    if (const Json* value = member(draft, key); value && value->is_number_integer()) {
        // Values beyond 64 bits arrive as unsigned numbers and are not ours.
        if (value->is_number_unsigned() && value->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return;
        target = value->get<std::int64_t>();
    }
}

// A missing member or one of another type reads as false, so a switch does not keep its earlier
// value as texts, enumerations and integers do.
bool readBoolean(const Json& draft, const char* key) {
    const Json* value = member(draft, key);
    return value && value->is_boolean() && value->get<bool>();
}

// The strings of an array member, in order; anything else is skipped.
std::vector<std::string> strings(const Json* value) {
    std::vector<std::string> texts;
    if (value && value->is_array())
        for (const Json& item : *value)
            if (item.is_string()) texts.push_back(item.get<std::string>());
    return texts;
}

void readSelection(const Json& document, StartingList& list, const std::set<std::string>& registered) {
    list.selected.clear();
    for (const std::string& id : strings(member(document, "selected")))
        if (registered.count(id) && !list.isSelected(id)) list.selected.push_back(id);
}

void readStrength(const Json& document, StartingList& list, const std::set<std::string>& registered) {
    list.strength.clear();
    const Json* strength = member(document, "strength");
    if (!strength || !strength->is_object()) return;
    for (const auto& [id, value] : strength->items())
        if (registered.count(id) && value.is_string())
            if (auto parsed = parseEnum<StrengthClass>(value.get<std::string>())) list.strength[id] = *parsed;
}

// Must run after the type and the selection are restored, since it checks the pairs against both.
void readPairs(const Json& draft, WizardState& state) {
    StartingList& list = state.list;
    list.pairs.clear();
    if (const Json* pairings = member(draft, "pairings"); pairings && pairings->is_array())
        for (const Json& element : *pairings) {
            if (!element.is_array()) continue;
            const std::vector<std::string> ids = strings(&element);
            // Exactly two texts make a pair. strings() skips other values, so an element with a
            // text and a number gives one identifier and is dropped.
            if (ids.size() == 2) list.pairs.push_back({ids[0], ids[1]});
        }
    // Pairs that leave a player out or name one twice would start a wrong
    // tournament; the organiser forms them again instead.
    if (state.settings.type != ParticipantType::pair || !pairsSplitSelection(list)) list.pairs.clear();
    // Confirmation counts only together with pairs that passed the check, so an empty list of
    // pairs can never be confirmed.
    list.pairsConfirmed = readBoolean(draft, "pairsConfirmed") && !list.pairs.empty();
}

}  // namespace

Json draftDocument(const WizardState& state) {
    const WizardSettings& s = state.settings;
    const StartingList& list = state.list;
    Json pairings = Json::array();
    // The explicit arrays keep a pair as a list of two identifiers, the form readPairs expects.
    for (const Pair& pair : list.pairs) pairings.push_back(Json::array({pair[0], pair[1]}));
    return Json{
        {"name", s.name},
        {"sport", s.sport},
        {"type", stored(s.type)},
        {"system", stored(s.system)},
        {"bracketLayout", stored(s.bracketLayout)},
        {"grandFinalMode", stored(s.grandFinalMode)},
        {"grandFinalScoringMode", stored(s.grandFinalScoringMode)},
        {"grandFinalValue", s.grandFinalValue},
        {"stations", s.stations},
        {"scoringMode", stored(s.scoringMode)},
        {"scoringValue", s.scoringValue},
        {"scoreDetailMode", stored(s.scoreDetailMode)},
        {"setTarget", s.setTarget},
        {"decidingSetTarget", s.decidingSetTarget},
        {"setScoreCap", s.setScoreCap},
        {"winByTwo", s.winByTwo},
        {"scoreUnitLabel", s.scoreUnitLabel},
        {"winPoints", s.winPoints},
        {"drawPoints", s.drawPoints},
        {"lossPoints", s.lossPoints},
        {"volleyballTablePoints", s.volleyballTablePoints},
        {"randomDrawEachRound", s.randomDrawEachRound},
        {"croquetDiscipline", s.croquetDiscipline},
        {"swissRounds", s.swissRounds},
        {"groupCount", s.groupCount},
        {"advancePerGroup", s.advancePerGroup},
        {"manualPlayoffSeeding", s.manualPlayoffSeeding},
        {"hasEntryFee", s.hasEntryFee},
        {"hasWaitingPeriod", s.hasWaitingPeriod},
        {"waitingPeriodMinutes", s.waitingPeriodMinutes},
        {"bestWomanAward", s.bestWomanAward},
        {"wizardStep", s.wizardStep},
        {"swissRoundsOverridden", s.swissRoundsOverridden},
        {"seed", s.seed},
        {"pairSeed", s.pairSeed},
        {"selected", list.selected},
        {"strength", strengthObject(list)},
        {"paid", Json(std::vector<std::string>(list.paid.begin(), list.paid.end()))},
        {"guests", list.guests},
        {"pairings", pairings},
        {"pairsConfirmed", list.pairsConfirmed},
        {"scoredAtBoard", s.scoredAtBoard},
        {"x01StartScore", s.x01StartScore},
        {"x01OutRule", stored(s.x01OutRule)},
        {"x01InRule", stored(s.x01InRule)},
    };
}

void restoreDraft(WizardState& state, const Json& draft, const std::set<std::string>& registered) {
    // A document that is not an object leaves the whole state untouched, including the name and
    // the starting list.
    if (!draft.is_object()) return;
    WizardSettings& s = state.settings;
    // A draft without a name must give an empty name, not keep the one already in the wizard.
    s.name.clear();
    readText(draft, "name", s.name);
    readText(draft, "sport", s.sport);
    readText(draft, "scoreUnitLabel", s.scoreUnitLabel);
    readText(draft, "croquetDiscipline", s.croquetDiscipline);

    readEnum(draft, "type", s.type);
    readEnum(draft, "system", s.system);
    readEnum(draft, "bracketLayout", s.bracketLayout);
    readEnum(draft, "grandFinalMode", s.grandFinalMode);
    readEnum(draft, "grandFinalScoringMode", s.grandFinalScoringMode);
    readEnum(draft, "scoringMode", s.scoringMode);
    readEnum(draft, "scoreDetailMode", s.scoreDetailMode);
    readEnum(draft, "x01OutRule", s.x01OutRule);
    readEnum(draft, "x01InRule", s.x01InRule);

    // The explicit std::pair in the first element fixes the type of the list, so the later entries
    // can be plain braces. The targets are pointers, which lets one loop write into the different
    // fields.
    for (auto [key, target] : {std::pair{"grandFinalValue", &s.grandFinalValue},
                               {"stations", &s.stations},
                               {"scoringValue", &s.scoringValue},
                               {"setTarget", &s.setTarget},
                               {"decidingSetTarget", &s.decidingSetTarget},
                               {"setScoreCap", &s.setScoreCap},
                               {"winPoints", &s.winPoints},
                               {"drawPoints", &s.drawPoints},
                               {"lossPoints", &s.lossPoints},
                               {"swissRounds", &s.swissRounds},
                               {"groupCount", &s.groupCount},
                               {"advancePerGroup", &s.advancePerGroup},
                               {"waitingPeriodMinutes", &s.waitingPeriodMinutes},
                               {"seed", &s.seed},
                               {"pairSeed", &s.pairSeed}})
        readInteger(draft, key, *target);
    // readInteger accepts any 64-bit number, so the values with a fixed range are limited here.
    // The lower bound is 1, so a stored 0 or -5 becomes 1.
    s.stations = std::clamp<std::int64_t>(s.stations, 1, wizardChoices::maxStations);
    s.swissRounds = std::clamp<std::int64_t>(s.swissRounds, 1, wizardChoices::maxSwissRounds);
    s.waitingPeriodMinutes = std::clamp<std::int64_t>(s.waitingPeriodMinutes, 1, wizardChoices::maxWaitingMinutes);
    // Set to 0 first, so a draft without a step opens at the start instead of keeping the current
    // step.
    s.wizardStep = 0;
    readInteger(draft, "wizardStep", s.wizardStep);
    // Only steps 0 and 1 can be restored; a stored 3 becomes 1.
    s.wizardStep = std::clamp<std::int64_t>(s.wizardStep, 0, 1);

    s.winByTwo = readBoolean(draft, "winByTwo");
    s.volleyballTablePoints = readBoolean(draft, "volleyballTablePoints");
    s.randomDrawEachRound = readBoolean(draft, "randomDrawEachRound");
    s.manualPlayoffSeeding = readBoolean(draft, "manualPlayoffSeeding");
    s.hasEntryFee = readBoolean(draft, "hasEntryFee");
    s.hasWaitingPeriod = readBoolean(draft, "hasWaitingPeriod");
    s.bestWomanAward = readBoolean(draft, "bestWomanAward");
    s.swissRoundsOverridden = readBoolean(draft, "swissRoundsOverridden");
    s.scoredAtBoard = readBoolean(draft, "scoredAtBoard");
    // Read into a local copy first, so that a number outside the offered start scores never
    // reaches the settings and the earlier one stays.
    std::int64_t startScore = s.x01StartScore;
    readInteger(draft, "x01StartScore", startScore);
    const auto& starts = wizardChoices::x01StartScores;
    if (std::find(starts.begin(), starts.end(), startScore) != starts.end()) s.x01StartScore = startScore;

    StartingList& list = state.list;
    // The selection has to be complete before the paid marks and pairs, which are both checked
    // against it.
    readSelection(draft, list, registered);
    list.paid.clear();
    for (const std::string& id : strings(member(draft, "paid")))
        if (list.isSelected(id)) list.paid.insert(id);
    readStrength(draft, list, registered);
    list.guests = strings(member(draft, "guests"));
    readPairs(draft, state);
    // Comes last because it depends on the restored system, on whether the rounds were overridden,
    // and on the number of participants.
    state.followSwissRecommendation();
}

Json lastStartingListDocument(const StartingList& list) {
    return Json{{"selected", list.selected}, {"strength", strengthObject(list)}};
}

void applyLastStartingList(WizardState& state, const Json& document, const std::set<std::string>& registered) {
    if (!document.is_object()) return;
    // Replaces only the selection and the strength classes. Even when the document lacks these
    // members, both are cleared first, so nothing of the previous list is mixed in.
    readSelection(document, state.list, registered);
    readStrength(document, state.list, registered);
    // The number of players has changed, so the recommended number of Swiss rounds may have
    // changed with it.
    state.followSwissRecommendation();
}

}  // namespace arvelo
