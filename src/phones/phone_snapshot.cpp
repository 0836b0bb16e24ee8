#include "phones/phone_snapshot.h"

#include <algorithm>

#include "engine/groups.h"
#include "engine/results.h"
#include "engine/round_robin.h"
#include "engine/standings.h"
#include "engine/stations.h"
#include "i18n/language_text.h"
#include "phones/result_report.h"

namespace arvelo::phones {

namespace {

// The wizard's names of the systems, which the translation table knows.
std::string_view systemText(TournamentSystem system) {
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

bool elimination(const Tournament& t) {
    return t.system == TournamentSystem::singleElimination || t.system == TournamentSystem::doubleElimination ||
           t.system == TournamentSystem::groupsPlayoff;
}

Json side(const Tournament& t, const OptString& id) {
    const Participant* p = t.participant(id);
    if (!p) return nullptr;
    return Json{{"id", p->id}, {"name", p->name}};
}

Json sets(const std::vector<SetScore>& setScores) {
    Json list = Json::array();
    for (const SetScore& set : setScores) list.push_back(Json::array({set.a, set.b}));
    return list;
}

// What the page needs to build the form of the match's result.
Json ruleOf(const Tournament& t, const TournamentMatch& m, AppLanguage language) {
    const ScoringRule& rule = TournamentEngine::effectiveScoringRule(t, m);
    const bool withSets = rule.detailMode == ScoreDetailMode::sets;
    Json json{{"mode", name(rule.mode)},
              {"value", rule.value},
              {"sets", withSets},
              {"maxSets", withSets ? std::max<std::int64_t>(1, 2 * rule.value - 1) : 0},
              {"allowDraw", TournamentEngine::allowDraw(t, m)},
              {"description", rule.description(language)}};
    return json;
}

Json matchOf(const Tournament& t, const TournamentMatch& m) {
    return Json{{"id", m.id}, {"round", m.round}, {"a", side(t, m.participantAId)}, {"b", side(t, m.participantBId)}};
}

std::string_view stationStatus(const PlayingStation& station, const TournamentMatch* m) {
    if (station.status == StationStatus::outOfService) return "outOfService";
    if (!m || station.status == StationStatus::free) return "free";
    if (m->startedAt) return "playing";
    return m->arrivalDeadline ? "countdown" : "called";
}

Json stationsOf(const Tournament& t, AppLanguage language) {
    Json list = Json::array();
    for (const PlayingStation& station : t.stations) {
        const TournamentMatch* m = station.matchId ? t.match(station.matchId) : nullptr;
        Json entry{{"id", station.id}, {"name", station.name}, {"status", stationStatus(station, m)}};
        if (m) {
            Json match = matchOf(t, *m);
            if (m->startedAt) {
                match["stamp"] = matchStamp(*m);
                match["rule"] = ruleOf(t, *m, language);
            }
            entry["match"] = std::move(match);
        } else {
            entry["match"] = nullptr;
        }
        list.push_back(std::move(entry));
    }
    return list;
}

Json nextOf(const Tournament& t) {
    Json list = Json::array();
    for (const TournamentMatch& m : TournamentEngine::playableMatches(t)) {
        if (list.size() == liveNextCount) break;
        list.push_back(matchOf(t, m));
    }
    return list;
}

Json resultsOf(const Tournament& t) {
    std::vector<const TournamentMatch*> done;
    for (const TournamentMatch& m : t.matches)
        // Byes are decided without being played: no result to show.
        if (m.status == MatchStatus::completed && m.scoreA && m.scoreB && m.participantAId && m.participantBId)
            done.push_back(&m);
    std::stable_sort(done.begin(), done.end(), [](const TournamentMatch* x, const TournamentMatch* y) {
        return x->completedAt.value_or(DateTime{}) > y->completedAt.value_or(DateTime{});
    });
    Json list = Json::array();
    for (const TournamentMatch* m : done) {
        if (list.size() == liveResultCount) break;
        Json entry = matchOf(t, *m);
        entry["scoreA"] = *m->scoreA;
        entry["scoreB"] = *m->scoreB;
        entry["sets"] = sets(m->setScores);
        entry["winner"] = m->winnerId ? Json(m->winnerId == m->participantAId ? "a" : "b") : Json(nullptr);
        entry["resultType"] = name(m->resultType);
        list.push_back(std::move(entry));
    }
    return list;
}

Json tableOf(const Tournament& t, const std::vector<RoundRobinStanding>& rows, std::string title) {
    Json list = Json::array();
    std::int64_t place = 0;
    for (const RoundRobinStanding& row : rows) {
        const Participant* p = t.participant(row.participantId);
        list.push_back({{"place", ++place},
                        {"name", p ? p->name : row.participantId},
                        {"played", row.played},
                        {"wins", row.wins},
                        {"draws", row.draws},
                        {"losses", row.losses},
                        {"scoreFor", row.scoreFor},
                        {"scoreAgainst", row.scoreAgainst},
                        {"points", row.points}});
    }
    return Json{{"title", std::move(title)}, {"rows", std::move(list)}};
}

bool hasPlayoff(const Tournament& t) {
    return std::any_of(t.matches.begin(), t.matches.end(),
                       [](const TournamentMatch& m) { return m.stage == TournamentStage::playoff; });
}

Json standingsOf(const Tournament& t) {
    Json tables = Json::array();
    if (t.system == TournamentSystem::roundRobin || t.system == TournamentSystem::swiss) {
        tables.push_back(tableOf(t, TournamentEngine::roundRobinTable(t), ""));
    } else if (t.system == TournamentSystem::groupsPlayoff && !hasPlayoff(t)) {
        for (const std::string& group : TournamentEngine::groupIds(t))
            tables.push_back(tableOf(t, TournamentEngine::groupTable(t, group), group));
    }
    Json places = Json::array();
    for (const StandingEntry& entry : TournamentEngine::standings(t)) {
        const Participant* p = t.participant(entry.participantId);
        if (p) places.push_back({{"place", entry.label()}, {"name", p->name}});
    }
    return Json{{"tables", std::move(tables)}, {"places", std::move(places)}};
}

// Where the empty side of a waiting match comes from: the winner or the
// loser of another match, told by that match's participants. Double
// elimination and the playoff route by the match's next ids; a seeded single
// bracket feeds by position, two matches of a round into one of the next.
Json feederOf(const Tournament& t, const TournamentMatch& target, int slot) {
    const bool byPosition = t.system == TournamentSystem::singleElimination && !t.randomDrawEachRound;
    for (const TournamentMatch& m : t.matches) {
        if (m.status == MatchStatus::completed) continue;
        const bool winner = (m.winnerNextMatchId == target.id && m.winnerNextSlot == slot) ||
                            (byPosition && m.round == target.round - 1 && m.position == 2 * target.position + slot);
        const bool loser = m.loserNextMatchId == target.id && m.loserNextSlot == slot;
        if (!winner && !loser) continue;
        return Json{{"kind", winner ? "winner" : "loser"},
                    {"matchId", m.id},
                    {"a", side(t, m.participantAId)},
                    {"b", side(t, m.participantBId)}};
    }
    return nullptr;
}

// Per participant still in play: the first open match they are in, with the
// opponent or where the opponent comes from.
Json pathsOf(const Tournament& t) {
    Json paths = Json::object();
    if (t.completed) return paths;
    std::vector<const TournamentMatch*> open;
    for (const TournamentMatch& m : t.matches)
        if (m.status != MatchStatus::completed) open.push_back(&m);
    std::stable_sort(open.begin(), open.end(), [](const TournamentMatch* x, const TournamentMatch* y) {
        // A match on a station comes first; then the earliest round.
        const bool xCalled = x->status == MatchStatus::playing, yCalled = y->status == MatchStatus::playing;
        if (xCalled != yCalled) return xCalled;
        return x->round < y->round;
    });
    for (const Participant& p : t.participants) {
        if (p.disqualified) continue;
        const auto found = std::find_if(open.begin(), open.end(), [&p](const TournamentMatch* m) { return m->has(p.id); });
        if (found == open.end()) continue;
        const TournamentMatch& m = **found;
        const int own = m.participantAId == p.id ? 0 : 1;
        Json entry{{"matchId", m.id}, {"round", m.round}, {"status", name(m.status)}};
        const PlayingStation* station = nullptr;
        for (const PlayingStation& s : t.stations)
            if (m.stationId && s.id == *m.stationId) station = &s;
        entry["station"] = station ? Json(station->name) : Json(nullptr);
        entry["opponent"] = side(t, m.slot(1 - own));
        entry["from"] = m.slot(1 - own) ? Json(nullptr) : feederOf(t, m, 1 - own);
        paths[p.id] = std::move(entry);
    }
    return paths;
}

Json participantsOf(const Tournament& t) {
    Json list = Json::array();
    for (const Participant& p : t.participants) list.push_back({{"id", p.id}, {"name", p.name}});
    return list;
}

}  // namespace

Json liveView(const Tournament& t, AppLanguage language, std::uint64_t version) {
    Json live{{"version", version},
              {"language", language == AppLanguage::english ? "en" : "cs"},
              {"tournament",
               {{"name", t.name},
                {"sport", translate(t.sport, language)},
                {"system", name(t.system)},
                {"systemText", translate(systemText(t.system), language)},
                {"elimination", elimination(t)},
                {"completed", t.completed}}},
              {"stations", stationsOf(t, language)},
              {"next", nextOf(t)},
              {"results", resultsOf(t)},
              {"standings", standingsOf(t)},
              {"paths", pathsOf(t)},
              {"participants", participantsOf(t)}};
    return live;
}

std::shared_ptr<const PhoneSnapshot> buildSnapshot(const Tournament& tournament, std::uint64_t version) {
    auto snapshot = std::make_shared<PhoneSnapshot>();
    snapshot->version = version;
    snapshot->tournament = std::make_shared<const Tournament>(tournament);
    snapshot->liveCs = liveView(tournament, AppLanguage::czech, version).dump(-1, ' ', false, Json::error_handler_t::replace);
    snapshot->liveEn = liveView(tournament, AppLanguage::english, version).dump(-1, ' ', false, Json::error_handler_t::replace);
    return snapshot;
}

}  // namespace arvelo::phones
