#pragma once
// What the round lists of the tournament screen show: the sections (a round,
// a group, a playoff round) and one row of text per match, in the current
// language. Built anew from the tournament after every change; the models
// compare the result with what they show and update only what differs.

#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/records.h"

namespace arvelo {

struct MatchRow {
    std::string matchId;
    std::int64_t badge = 0;  // position + 1
    MatchStatus status = MatchStatus::waiting;
    QString title;     // "{name A}  vs.  {name B}"
    QString subtitle;  // "{round} • {status}[ • {station}][ • {note}]"
    QString score;     // "{a} : {b}" or empty
    friend bool operator==(const MatchRow&, const MatchRow&) = default;
};

// The participants' names by id, looked up once for every row of a list
// instead of searching the participants for each.
class ParticipantNames {
public:
    explicit ParticipantNames(const Tournament& tournament);
    // The name, or an empty text for no participant (a bye or one still to come).
    const std::string& operator()(const OptString& id) const;

private:
    std::unordered_map<std::string_view, const std::string*> names_;
};

// The rows already made, by match id: a row is made again only when its
// match, its participants' names or its station's name changed. Cleared on a
// language switch.
class MatchRowCache {
public:
    const MatchRow& row(const Tournament& tournament, const ParticipantNames& names, const TournamentMatch& match);
    void clear() { entries_.clear(); }

private:
    struct Entry {
        TournamentMatch match;
        std::string nameA;
        std::string nameB;
        std::string station;
        MatchRow row;
    };
    std::unordered_map<std::string, Entry> entries_;
};

struct MatchSection {
    std::string key;  // stays the same for the same round or group across changes
    QString title;
    bool initiallyExpanded = true;
    std::vector<MatchRow> rows;
};

// The rounds of every system but groups and playoff (double elimination adds
// its grand final as a last section). Rounds without matches are left out.
std::vector<MatchSection> roundSections(const Tournament& tournament, MatchRowCache& rows);
// Groups and playoff: one collapsed section per group.
std::vector<MatchSection> groupSections(const Tournament& tournament, MatchRowCache& rows);
// Groups and playoff: one section per playoff round; none before the playoff exists.
std::vector<MatchSection> playoffSections(const Tournament& tournament, MatchRowCache& rows);

MatchRow matchRow(const Tournament& tournament, const TournamentMatch& match);

}  // namespace arvelo
