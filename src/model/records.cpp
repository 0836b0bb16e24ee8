#include "model/records.h"

#include <algorithm>

namespace arvelo {
namespace {

template <typename List>
auto findById(List& list, const OptString& id) -> decltype(&list.front()) {
    if (!id) return nullptr;
    for (auto& item : list)
        if (item.id == *id) return &item;
    return nullptr;
}

std::string englishUnit(const std::string& unit) {
    if (unit == "body") return "points";
    if (unit == "legy") return "legs";
    if (unit == "sety") return "sets";
    if (unit == "hry") return "games";
    return unit;
}

}  // namespace

std::int64_t Tournament::rounds() const {
    std::int64_t result = 0;
    for (const auto& m : matches) result = std::max(result, m.round);
    return result;
}

const Participant* Tournament::participant(const OptString& id) const { return findById(participants, id); }
Participant* Tournament::participant(const OptString& id) { return findById(participants, id); }
const TournamentMatch* Tournament::match(const OptString& id) const { return findById(matches, id); }
TournamentMatch* Tournament::match(const OptString& id) { return findById(matches, id); }

std::string ScoringRule::description(AppLanguage language) const {
    const bool english = language == AppLanguage::english;
    const std::string v = std::to_string(value);
    std::string text;
    if (english) {
        const std::string unit = englishUnit(unitLabel);
        switch (mode) {
            case ScoringMode::unrestricted:
                text = "Unrestricted (no draw)";
                break;
            case ScoringMode::targetScore:
                text = "First to " + v + " " + unit;
                break;
            case ScoringMode::firstToWins:
                text = "First to " + v + " winning " + unit;
                break;
            case ScoringMode::fixedTotal:
                text = v + " games in total";
                break;
        }
    } else {
        switch (mode) {
            case ScoringMode::unrestricted:
                text = "Bez omezení (bez remízy)";
                break;
            case ScoringMode::targetScore:
                text = "Do " + v + " " + unitLabel;
                break;
            case ScoringMode::firstToWins:
                text = "Na " + v + " vítězné " + unitLabel;
                break;
            case ScoringMode::fixedTotal:
                text = "Celkem " + v + " her";
                break;
        }
    }
    if (detailMode == ScoreDetailMode::sets) {
        text += english ? " (set to " : " (set do ";
        text += std::to_string(setTarget);
        if (decidingSetTarget >= 1 && decidingSetTarget != setTarget)
            text += (english ? ", deciding set to " : ", rozhodující do ") + std::to_string(decidingSetTarget);
        if (winByTwo) text += english ? ", win by 2" : ", rozdíl 2";
        if (setScoreCap >= 1) text += (english ? ", cap " : ", nejvýše ") + std::to_string(setScoreCap);
        text += ")";
    }
    return text;
}

std::string StandingEntry::label() const {
    if (placeFrom == placeTo) return std::to_string(placeFrom) + ".";
    return std::to_string(placeFrom) + ".\u2013" + std::to_string(placeTo) + ".";
}

}  // namespace arvelo
