/*
 * Turns a tournament into the sections and text rows that the round lists show. Each of the three
 * builders gathers pointers to matches, puts them in display order and passes them to section(),
 * which takes every row from the MatchRowCache. The cache calls matchRow() only when its stored
 * inputs differ. The pointers and the ParticipantNames refer into the tournament, so it must stay
 * unchanged while a builder runs. Titles and rows are text in the current language, while section
 * keys are not translated and so can identify a section across languages.
 */
#include "ui/tournament/list/match_sections.h"

#include <algorithm>

#include "engine/tournament_engine.h"
#include "i18n/localization.h"
#include "ui/app/text.h"

namespace arvelo {
namespace {

// A missing id and an id that finds no participant give the same text.
QString participantName(const Tournament& t, const OptString& id) {
    if (const Participant* p = t.participant(id)) return qs(p->name);
    return trq("BYE / čeká");
}

QString statusText(const TournamentMatch& m) {
    switch (m.status) {
        case MatchStatus::waiting:
            return trq("Čeká na soupeře");
        case MatchStatus::ready:
            return trq("Připraveno");
        case MatchStatus::playing:
            return m.startedAt ? trq("Probíhá zápas") : trq("Čeká na zahájení");
        case MatchStatus::completed:
            // A bye, a Swiss one with its 1:0 too, is the only automatic advance.
            return m.participantAId && m.participantBId ? trq("Odehráno") : trq("Automatický postup");
    }
    return {};
}

// Appended piece by piece: GCC 12 warns falsely about "x" + std::to_string(...).
std::string keyOf(char kind, std::int64_t number) {
    // The constructor takes a count and then a character, so 'r' with 3 gives "r3".
    std::string key(1, kind);
    key += std::to_string(number);
    return key;
}

// The number goes first in Czech and last in English: round 2 of the playoff gives "2. kolo
// play-off" or "Playoff round 2".
QString numbered(std::int64_t round, std::string_view czechSuffix, std::string_view englishPrefix) {
    const QString r = QString::number(round);
    return AppLocale::isEnglish() ? qs(englishPrefix) + r : r + qs(czechSuffix);
}

// The rows are copied out of the cache, so the finished section does not depend on later changes
// to it.
MatchSection section(const Tournament& t, const ParticipantNames& names, MatchRowCache& rows, std::string key,
                     QString title, bool expanded, const std::vector<const TournamentMatch*>& matches) {
    MatchSection s{std::move(key), std::move(title), expanded, {}};
    s.rows.reserve(matches.size());
    for (const TournamentMatch* m : matches) s.rows.push_back(rows.row(t, names, *m));
    return s;
}

// Returns a reference to avoid a copy for each match. It is good only while the tournament's
// stations stay unchanged.
const std::string& stationOf(const Tournament& t, const OptString& id) {
    static const std::string none;
    if (id)
        for (const PlayingStation& s : t.stations)
            if (s.id == *id) return s.name;
    return none;
}

}  // namespace

// Keys and values point into the tournament's participants. The object must not outlive them or be
// used after that list changes.
ParticipantNames::ParticipantNames(const Tournament& t) {
    names_.reserve(t.participants.size());
    for (const Participant& p : t.participants) names_.emplace(p.id, &p.name);
}

const std::string& ParticipantNames::operator()(const OptString& id) const {
    static const std::string none;
    if (!id) return none;
    const auto found = names_.find(*id);
    return found == names_.end() ? none : *found->second;
}

// The stored match, names and station name are compared with the present ones; a full match of all
// four returns the old row. The language is not among them, which is why a switch needs clear().
// The reference holds until clear(), and its content until the same match id is made again.
const MatchRow& MatchRowCache::row(const Tournament& t, const ParticipantNames& names, const TournamentMatch& m) {
    const std::string& nameA = names(m.participantAId);
    const std::string& nameB = names(m.participantBId);
    const std::string& station = stationOf(t, m.stationId);
    auto found = entries_.find(m.id);
    if (found != entries_.end() && found->second.match == m && found->second.nameA == nameA &&
        found->second.nameB == nameB && found->second.station == station)
        return found->second.row;
    Entry& entry = entries_[m.id];
    entry = Entry{m, nameA, nameB, station, matchRow(t, m)};
    return entry.row;
}

// Builds the texts from scratch, without the cache. A match at position 0 gets badge 1. The score
// depends on scoreA alone: with scoreA 2 and no scoreB it reads "2 : 0", and without scoreA it
// stays empty, so the card keeps no room for it.
MatchRow matchRow(const Tournament& t, const TournamentMatch& m) {
    MatchRow row;
    row.matchId = m.id;
    row.badge = m.position + 1;
    row.status = m.status;
    row.title = participantName(t, m.participantAId) + QStringLiteral("  vs.  ") + participantName(t, m.participantBId);
    row.subtitle = qs(TournamentEngine::matchRoundName(t, m)) + QStringLiteral(" • ") + statusText(m);
    if (m.stationId) {
        for (const PlayingStation& s : t.stations)
            if (s.id == *m.stationId) row.subtitle += QStringLiteral(" • ") + qs(s.name);
    }
    if (m.resultNote) row.subtitle += QStringLiteral(" • ") + qs(*m.resultNote);
    if (m.scoreA)
        row.score = QString::number(*m.scoreA) + QStringLiteral(" : ") + QString::number(m.scoreB.value_or(0));
    return row;
}

std::vector<MatchSection> roundSections(const Tournament& t, MatchRowCache& rows) {
    const bool doubleElimination = t.system == TournamentSystem::doubleElimination;
    const std::int64_t rounds = t.rounds();
    // One slot more than there are rounds lets the round number serve as the index; slot 0 stays
    // empty. This relies on no match outside the grand final having a round above t.rounds().
    std::vector<std::vector<const TournamentMatch*>> byRound(static_cast<std::size_t>(rounds) + 1);
    std::vector<const TournamentMatch*> grandFinal;
    for (const TournamentMatch& m : t.matches) {
        // Tested before the round, so that a grand final match never lands in the section of a
        // numbered round.
        if (m.bracketSide == BracketSide::grandFinal)
            grandFinal.push_back(&m);
        else if (m.round >= 1)
            byRound[static_cast<std::size_t>(m.round)].push_back(&m);
    }
    const ParticipantNames names(t);
    std::vector<MatchSection> sections;
    for (std::int64_t r = 1; r <= rounds; ++r) {
        const auto& matches = byRound[static_cast<std::size_t>(r)];
        if (matches.empty()) continue;
        const QString title = doubleElimination
                                  ? trq((QString::number(r) + QStringLiteral(". pořadové kolo")).toStdString())
                                  : qs(TournamentEngine::roundName(t, r));
        sections.push_back(section(t, names, rows, keyOf('r', r), title, true, matches));
    }
    if (doubleElimination && !grandFinal.empty()) {
        // Ordering by id makes the row order independent of the order in t.matches. MatchTreeModel
        // compares ids row by row, and a changed order would make it reset.
        std::sort(grandFinal.begin(), grandFinal.end(), [](auto* a, auto* b) { return a->id < b->id; });
        sections.push_back(section(t, names, rows, "gf", trq("Velké finále"), true, grandFinal));
    }
    return sections;
}

// Within a group the matches go by round and then by position, so round 1, position 3 comes before
// round 2, position 0. The stable sort keeps the tournament's order for equal pairs.
std::vector<MatchSection> groupSections(const Tournament& t, MatchRowCache& rows) {
    const ParticipantNames names(t);
    std::vector<MatchSection> sections;
    for (const std::string& group : TournamentEngine::groupIds(t)) {
        std::vector<const TournamentMatch*> matches;
        for (const TournamentMatch& m : t.matches)
            if (m.stage == TournamentStage::group && m.groupId == group) matches.push_back(&m);
        std::stable_sort(matches.begin(), matches.end(), [](auto* a, auto* b) {
            return a->round != b->round ? a->round < b->round : a->position < b->position;
        });
        sections.push_back(section(t, names, rows, "g" + group, trq("Skupina " + group + " – zápasy"), false, matches));
    }
    return sections;
}

std::vector<MatchSection> playoffSections(const Tournament& t, MatchRowCache& rows) {
    // Stays 0 when there are no playoff matches; the loop below then does not run and the result
    // is empty.
    std::int64_t last = 0;
    for (const TournamentMatch& m : t.matches)
        if (m.stage == TournamentStage::playoff) last = std::max(last, m.round);
    const ParticipantNames names(t);
    std::vector<MatchSection> sections;
    for (std::int64_t r = 1; r <= last; ++r) {
        std::vector<const TournamentMatch*> matches;
        for (const TournamentMatch& m : t.matches)
            if (m.stage == TournamentStage::playoff && m.round == r) matches.push_back(&m);
        // Titles count back from the highest round present. With three rounds, round 1 is
        // numbered, 2 is the semifinal and 3 the final; a single round is the final. When a
        // further round appears, earlier titles can change while their keys stay, and the model
        // then updates the title in place.
        const QString title = r == last       ? trq("Finále")
                              : r == last - 1 ? trq("Semifinále")
                                              : numbered(r, ". kolo play-off", "Playoff round ");
        sections.push_back(section(t, names, rows, keyOf('p', r), title, true, matches));
    }
    return sections;
}

}  // namespace arvelo
