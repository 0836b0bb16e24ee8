/*
 * Turns one tournament into the JSON text that phones show, in Czech and in English. buildSnapshot
 * has SharedParts write the lists that do not depend on the language once, then liveText writes
 * each language's heading and stations and splices those lists in behind them. The helpers append
 * to one JsonText in the order of the output, so each object or array opened must be closed in the
 * right place. Names and the lists of matches only point into the tournament, which must stay
 * unchanged while the text is written.
 */
#include "phones/phone_snapshot.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/groups.h"
#include "engine/results.h"
#include "engine/round_robin.h"
#include "engine/slot_feeders.h"
#include "engine/standings.h"
#include "engine/stations.h"
#include "i18n/language_text.h"
#include "i18n/localization.h"
#include "phones/json_text.h"
#include "phones/result_report.h"

namespace arvelo::phones {

namespace {

// The wizard's names of the systems, which the translation table knows.
std::string_view systemText(TournamentSystem system) {
    // These texts are keys for translate, so a changed letter here would miss its entry in the
    // table.
    switch (system) {
        case TournamentSystem::singleElimination:
            return "Jedna porážka – vyřazení";
        case TournamentSystem::doubleElimination:
            return "Dvě porážky – pavouk A + B";
        case TournamentSystem::roundRobin:
            return "Každý s každým";
        case TournamentSystem::swiss:
            return "Švýcarský systém";
        case TournamentSystem::groupsPlayoff:
            return "Skupiny + play-off";
    }
    return "";
}

// A group tournament counts from its start, even while only group matches exist.
bool elimination(const Tournament& t) {
    return t.system == TournamentSystem::singleElimination || t.system == TournamentSystem::doubleElimination ||
           t.system == TournamentSystem::groupsPlayoff;
}

// The participants by id: every match names two.
class Names {
public:
    // Keys and values point into `t.participants`, so that list must neither change nor move while
    // this object lives. Should an id occur twice, emplace keeps the first participant.
    explicit Names(const Tournament& t) {
        for (const Participant& p : t.participants) byId_.emplace(p.id, &p);
    }
    // Null both for an empty slot and for an id that no participant has; side writes either as
    // null.
    const Participant* find(const OptString& id) const {
        if (!id) return nullptr;
        const auto found = byId_.find(*id);
        return found == byId_.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<std::string_view, const Participant*> byId_;
};

void side(JsonText& out, const Names& names, const OptString& id) {
    const Participant* p = names.find(id);
    if (!p) {
        out.null();
        return;
    }
    out.open().key("id").value(p->id).key("name").value(p->name).close();
}

// Starts the match's object; the caller adds members and closes it.
void openMatch(JsonText& out, const Names& names, const TournamentMatch& m) {
    out.open().key("id").value(m.id).key("round").value(m.round).key("a");
    side(out, names, m.participantAId);
    out.key("b");
    side(out, names, m.participantBId);
}

// What the page needs to build the form of the match's result.
void ruleOf(JsonText& out, const Tournament& t, const TournamentMatch& m, AppLanguage language) {
    // The rule in force for this very match, which may differ from that of another match in the
    // tournament.
    const ScoringRule& rule = TournamentEngine::effectiveScoringRule(t, m);
    // Decides `maxSets` too, which is 2 * value - 1 with sets: value 2 gives 3 and value 3 gives
    // 5. A value of 0 would give -1 and is raised to 1. Without sets it is 0.
    const bool withSets = rule.detailMode == ScoreDetailMode::sets;
    out.open()
        .key("mode")
        .value(name(rule.mode))
        .key("value")
        .value(rule.value)
        .key("sets")
        .value(withSets)
        .key("maxSets")
        .value(withSets ? std::max<std::int64_t>(1, 2 * rule.value - 1) : 0)
        .key("allowDraw")
        .value(TournamentEngine::allowDraw(t, m))
        .key("description")
        .value(ruleDescription(rule, t.system, language))
        .close();
}

std::string_view stationStatus(const PlayingStation& station, const TournamentMatch* m) {
    // The order decides: a station out of service is reported so even with a match on it, and a
    // started match is "playing" even if its arrival deadline is still set.
    if (station.status == StationStatus::outOfService) return "outOfService";
    if (!m || station.status == StationStatus::free) return "free";
    if (m->startedAt) return "playing";
    return m->arrivalDeadline ? "countdown" : "called";
}

void stationsOf(JsonText& out, const Tournament& t, const Names& names, AppLanguage language) {
    out.openArray();
    for (std::size_t i = 0; i < t.stations.size(); ++i) {
        const PlayingStation& station = t.stations[i];
        // Stays null when the station has no match or its id names none, and the member is then
        // written as null.
        const TournamentMatch* m = station.matchId ? t.match(station.matchId) : nullptr;
        // Named by their place, as the program names them, in the page's language.
        out.open()
            .key("id")
            .value(station.id)
            .key("name")
            .value(TournamentEngine::stationName(t.sport, static_cast<std::int64_t>(i + 1), language));
        out.key("status").value(stationStatus(station, m)).key("match");
        if (m) {
            openMatch(out, names, *m);
            // Stamp and rule go out only for a match that has started; one merely called carries
            // just its sides. The rule holds a description in the page's language, one reason why
            // stations are written per language.
            if (m->startedAt) {
                out.key("stamp").value(matchStamp(*m)).key("rule");
                ruleOf(out, t, *m, language);
            }
            out.close();
        } else {
            out.null();
        }
        out.close();
    }
    out.closeArray();
}

void nextOf(JsonText& out, const Tournament& t, const Names& names) {
    out.openArray();
    std::size_t count = 0;
    for (const TournamentMatch& m : TournamentEngine::playableMatches(t)) {
        // Tested before writing: with a limit of 2 the counts 0 and 1 are written and the third
        // match ends the loop.
        if (count++ == liveNextCount) break;
        openMatch(out, names, m);
        out.close();
    }
    out.closeArray();
}

void resultsOf(JsonText& out, const Tournament& t, const Names& names) {
    std::vector<const TournamentMatch*> done;
    for (const TournamentMatch& m : t.matches)
        // Byes are decided without being played: no result to show.
        if (m.status == MatchStatus::completed && m.scoreA && m.scoreB && m.participantAId && m.participantBId)
            done.push_back(&m);
    // Newest first. Matches finished at the same time keep the tournament's order, so the list
    // does not jump between two versions.
    std::stable_sort(done.begin(), done.end(), [](const TournamentMatch* x, const TournamentMatch* y) {
        return x->completedAt.value_or(DateTime{}) > y->completedAt.value_or(DateTime{});
    });
    // Cut only after sorting, otherwise the first matches of the tournament would stay instead of
    // the latest.
    if (done.size() > liveResultCount) done.resize(liveResultCount);
    out.openArray();
    for (const TournamentMatch* m : done) {
        openMatch(out, names, *m);
        // Both scores can be read without a check, because the filter above let in only matches
        // that have them.
        out.key("scoreA").value(*m->scoreA).key("scoreB").value(*m->scoreB).key("sets").openArray();
        // Each set is a pair with side a first: 11:9 and 8:11 become [[11,9],[8,11]].
        for (const SetScore& set : m->setScores) out.openArray().value(set.a).value(set.b).closeArray();
        out.closeArray().key("winner");
        // The winner is named by side, not by id, and is null when the match has none, as after a
        // draw.
        if (m->winnerId)
            out.value(m->winnerId == m->participantAId ? "a" : "b");
        else
            out.null();
        out.key("resultType").value(name(m->resultType)).close();
    }
    out.closeArray();
}

void tableOf(JsonText& out, const Tournament& t, const std::vector<RoundRobinStanding>& rows, std::string_view title) {
    out.open().key("title").value(title).key("rows").openArray();
    // Places are simply counted along the rows as they come, so two rows with equal points still
    // get different numbers.
    std::int64_t place = 0;
    for (const RoundRobinStanding& row : rows) {
        // A row whose participant is not found shows the id in place of the name, so the table
        // keeps all its rows.
        const Participant* p = t.participant(row.participantId);
        out.open()
            .key("place")
            .value(++place)
            .key("name")
            .value(p ? std::string_view(p->name) : std::string_view(row.participantId))
            .key("played")
            .value(row.played)
            .key("wins")
            .value(row.wins)
            .key("draws")
            .value(row.draws)
            .key("losses")
            .value(row.losses)
            .key("scoreFor")
            .value(row.scoreFor)
            .key("scoreAgainst")
            .value(row.scoreAgainst)
            .key("points")
            .value(row.points)
            .close();
    }
    out.closeArray().close();
}

// One playoff match is enough, whatever its status; with no matches at all it is false.
bool hasPlayoff(const Tournament& t) {
    return std::any_of(t.matches.begin(), t.matches.end(),
                       [](const TournamentMatch& m) { return m.stage == TournamentStage::playoff; });
}

void standingsOf(JsonText& out, const Tournament& t) {
    // Both arrays are written for every system, so the page finds them even when empty, as
    // `tables` is in a pure elimination.
    out.open().key("tables").openArray();
    if (t.system == TournamentSystem::roundRobin || t.system == TournamentSystem::swiss) {
        // Shown as long as no playoff match exists; once one does, the group tables give way and
        // only the places remain.
        tableOf(out, t, TournamentEngine::roundRobinTable(t), "");
    } else if (t.system == TournamentSystem::groupsPlayoff && !hasPlayoff(t)) {
        for (const std::string& group : TournamentEngine::groupIds(t))
            tableOf(out, t, TournamentEngine::groupTable(t, group), group);
    }
    out.closeArray().key("places").openArray();
    // The label is used as the place instead of a counted number. An entry whose participant is
    // not found is left out.
    for (const StandingEntry& entry : TournamentEngine::standings(t))
        if (const Participant* p = t.participant(entry.participantId))
            out.open().key("place").value(entry.label()).key("name").value(p->name).close();
    out.closeArray().close();
}

// Where the empty side of a waiting match comes from: the winner or the
// loser of another open match.
void feederOf(JsonText& out, const Tournament& t, const Names& names, const TournamentEngine::SlotFeeders& feeders,
              const TournamentMatch& target, int slot) {
    const auto all = feeders.of(target.id, slot);
    // A slot can have more than one feeder; the first whose match is not completed is taken. If
    // none is left, the source is null.
    const auto open = std::find_if(all.begin(), all.end(), [&t](const TournamentEngine::SlotFeeder& f) {
        return t.matches[f.index].status != MatchStatus::completed;
    });
    if (open == all.end()) {
        out.null();
        return;
    }
    const TournamentMatch& m = t.matches[open->index];
    // Only one step back is described: the sides of the feeding match may be null themselves and
    // are not traced further.
    out.open().key("kind").value(open->loser ? "loser" : "winner").key("matchId").value(m.id).key("a");
    side(out, names, m.participantAId);
    out.key("b");
    side(out, names, m.participantBId);
    out.close();
}

// Per participant still in play: the first open match they are in, with the
// opponent or where the opponent comes from.
void pathsOf(JsonText& out, const Tournament& t, const Names& names) {
    out.open();
    // Nobody has a next match in a finished tournament, so the page gets an empty object, not
    // null.
    if (t.completed) {
        out.close();
        return;
    }
    std::vector<const TournamentMatch*> open;
    for (const TournamentMatch& m : t.matches)
        if (m.status != MatchStatus::completed) open.push_back(&m);
    std::stable_sort(open.begin(), open.end(), [](const TournamentMatch* x, const TournamentMatch* y) {
        // A match on a station comes first; then the earliest round.
        const bool xCalled = x->status == MatchStatus::playing, yCalled = y->status == MatchStatus::playing;
        if (xCalled != yCalled) return xCalled;
        return x->round < y->round;
    });
    // Built once for the whole tournament and asked for each participant whose opponent is still
    // unknown.
    const TournamentEngine::SlotFeeders feeders(t);
    // emplace leaves an existing key alone, so each participant keeps the first match in sorted
    // order. Someone waiting in round 2 and playing in round 5 is shown with round 5, because
    // matches being played are sorted to the front.
    std::map<std::string_view, std::pair<const TournamentMatch*, int>> next;
    for (const TournamentMatch* m : open)
        for (int slot = 0; slot < 2; ++slot)
            if (m->slot(slot)) next.emplace(*m->slot(slot), std::pair{m, slot});
    // Goes by the list of participants, not by the map, so the output keeps the list's order. The
    // disqualified and those with no open match get no entry.
    for (const Participant& p : t.participants) {
        const auto found = next.find(p.id);
        if (p.disqualified || found == next.end()) continue;
        const TournamentMatch& m = *found->second.first;
        // The opponent's slot: 1 for slot 0 and 0 for slot 1.
        const int other = 1 - found->second.second;
        out.key(p.id).open().key("matchId").value(m.id).key("round").value(m.round);
        // The station by id: its name is in each language's list of stations.
        out.key("status").value(name(m.status)).key("stationId");
        const auto station = std::find_if(t.stations.begin(), t.stations.end(),
                                          [&m](const PlayingStation& s) { return m.stationId == s.id; });
        if (m.stationId && station != t.stations.end())
            out.value(station->id);
        else
            out.null();
        out.key("opponent");
        side(out, names, m.slot(other));
        out.key("from");
        // The source is written only for an empty slot; once the opponent is in it, `from` is
        // null.
        if (m.slot(other))
            out.null();
        else
            feederOf(out, t, names, feeders, m, other);
        out.close();
    }
    out.close();
}

void participantsOf(JsonText& out, const Tournament& t) {
    out.openArray();
    for (const Participant& p : t.participants) out.open().key("id").value(p.id).key("name").value(p.name).close();
    out.closeArray();
}

// The parts of the live view that are the same in both languages, written once.
struct SharedParts {
    // Declared before `rest` and filled before the constructor's body, which already uses it.
    // liveText borrows it again for the stations.
    Names names;
    std::string rest;

    explicit SharedParts(const Tournament& t) : names(t) {
        // About what a tournament's lists take per match and participant.
        JsonText out(t.matches.size() * 160 + t.participants.size() * 160 + 1024);
        out.open().key("next");
        nextOf(out, t, names);
        out.key("results");
        resultsOf(out, t, names);
        out.key("standings");
        standingsOf(out, t);
        out.key("paths");
        pathsOf(out, t, names);
        out.key("participants");
        participantsOf(out, t);
        out.close();
        // Without the braces: spliced into each language's object.
        rest = out.take();
        // The text holds at least the five names written above, so there is a brace to drop at
        // each end. "{"next":[]}" becomes ""next":[]".
        rest.pop_back();
        rest.erase(0, 1);
    }
};

std::string liveText(const Tournament& t, AppLanguage language, std::uint64_t version, const SharedParts& shared) {
    // The heading and the stations only; the shared part gets its room below, when its size is
    // known.
    JsonText out(t.stations.size() * 320 + 512);
    out.open().key("version").value(version).key("language").value(language == AppLanguage::english ? "en" : "cs");
    out.key("tournament")
        .open()
        .key("name")
        .value(t.name)
        .key("sport")
        .value(translate(t.sport, language))
        .key("system")
        .value(name(t.system))
        .key("systemText")
        .value(translate(systemText(t.system), language))
        .key("elimination")
        .value(elimination(t))
        .key("completed")
        .value(t.completed)
        .close();
    out.key("stations");
    stationsOf(out, t, shared.names, language);
    // Taken while the outer object is still open. The comma and the brace added below join the
    // shared members to it and close it, so the pieces are valid JSON only together.
    std::string text = out.take();
    // The 2 is for the comma and the closing brace, so the text grows at most once here.
    text.reserve(text.size() + shared.rest.size() + 2);
    text += ',';
    text += shared.rest;
    text += '}';
    return text;
}

}  // namespace

Json liveView(const Tournament& tournament, AppLanguage language, std::uint64_t version) {
    // Parses the same text the phones get, so the tree cannot differ from it. The temporary
    // SharedParts lives until liveText has returned.
    return Json::parse(liveText(tournament, language, version, SharedParts(tournament)));
}

std::shared_ptr<const PhoneSnapshot> buildSnapshot(std::shared_ptr<const Tournament> tournament,
                                                   std::uint64_t version) {
    auto snapshot = std::make_shared<PhoneSnapshot>();
    snapshot->version = version;
    // The pointer must not be null. Moving it below leaves the tournament itself in place, so this
    // reference and the names in `shared` stay valid.
    const Tournament& t = *tournament;
    const SharedParts shared(t);
    snapshot->liveCs = liveText(t, AppLanguage::czech, version, shared);
    snapshot->liveEn = liveText(t, AppLanguage::english, version, shared);
    // Kept beside the texts, because the server checks a report against the very tournament the
    // phone was shown.
    snapshot->tournament = std::move(tournament);
    return snapshot;
}

std::shared_ptr<const PhoneSnapshot> buildSnapshot(const Tournament& tournament, std::uint64_t version) {
    // Copies the tournament, so the caller may go on changing its own without touching the
    // snapshot.
    return buildSnapshot(std::make_shared<const Tournament>(tournament), version);
}

}  // namespace arvelo::phones
