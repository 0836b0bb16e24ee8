/*
 * Decides which matches can be called to a station, takes a called match through to the start of
 * play, and counts what is left to play. The usual path is assignNext, which ties a match to a
 * free station, then startArrivalCountdown and confirmMatchStarted when the tournament has a
 * waiting period; without one, play starts with the call. The match's status, stationId, startedAt
 * and arrivalDeadline carry the state between these steps. The remaining functions only read the
 * tournament.
 */
#include "engine/stations.h"

#include <algorithm>
#include <string_view>

#include "engine/engine_error.h"
#include "engine/playoff.h"
#include "engine/text.h"
#include "i18n/localization.h"

namespace arvelo {
namespace {

enum class VenueKind { board, court, table, croquetCourt, gamingStation, other };

// Compares the lower-cased Czech name of the sport, so capitals do not matter. A sport not listed,
// or an empty name, gets the general kind; a new sport with its own word for a venue must be added
// here to reach both the headings and the station names.
VenueKind venueKind(const std::string& sport) {
    const auto lower = TournamentEngine::lowerText(sport);
    if (lower == "šipky") return VenueKind::board;
    if (lower == "nohejbal" || lower == "fotbal" || lower == "tenis" || lower == "badminton" || lower == "volejbal") {
        return VenueKind::court;
    }
    if (lower == "stolní tenis") return VenueKind::table;
    if (lower == "kroket") return VenueKind::croquetCourt;
    if (lower == "e-sport") return VenueKind::gamingStation;
    return VenueKind::other;
}

}  // namespace

std::string venuePlural(const std::string& sport) {
    std::string_view heading;
    switch (venueKind(sport)) {
        case VenueKind::board:
            heading = "Terče";
            break;
        case VenueKind::court:
            heading = "Hřiště";
            break;
        case VenueKind::table:
            heading = "Stoly";
            break;
        case VenueKind::croquetCourt:
            heading = "Kurty";
            break;
        case VenueKind::gamingStation:
            heading = "Herní stanice";
            break;
        case VenueKind::other:
            heading = "Hrací stanoviště";
            break;
    }
    // The Czech heading is handed over for translation, whereas stationName picks from both
    // languages itself, since its caller may ask for a language other than the current one.
    return AppLocale::text(heading);
}

namespace TournamentEngine {
namespace {

// An empty or unknown id counts as unpaid, so a side still open holds a match back where fees
// matter.
bool isPaid(const Tournament& tournament, const OptString& participantId) {
    const auto* participant = tournament.participant(participantId);
    return participant != nullptr && participant->entryFeePaid;
}

// The other way round from isPaid: an empty or unknown id counts as present.
bool isAway(const Tournament& tournament, const OptString& participantId) {
    const auto* participant = tournament.participant(participantId);
    return participant != nullptr && (participant->temporarilyUnavailable || participant->disqualified);
}

// Returns the number of matches when the id is not found, so a caller must rule that out before
// using the result as an index.
std::size_t matchIndex(const Tournament& tournament, const std::string& id) {
    for (std::size_t i = 0; i < tournament.matches.size(); ++i) {
        if (tournament.matches[i].id == id) return i;
    }
    return tournament.matches.size();
}

// The tournament's own record of a called match, or an error when the match
// is not on a station.
std::size_t calledMatchIndex(const Tournament& tournament, const TournamentMatch& match) {
    const auto index = matchIndex(tournament, match.id);
    // The bound is tested first, because the other two conditions already read the match at that
    // index.
    if (index == tournament.matches.size() || tournament.matches[index].status != MatchStatus::playing ||
        !tournament.matches[index].stationId) {
        throw StateError("Zápas není nasazen na hrací stanoviště.");
    }
    return index;
}

}  // namespace

std::string stationName(const std::string& sport, std::int64_t number) {
    return stationName(sport, number, AppLocale::language());
}

std::string stationName(const std::string& sport, std::int64_t number, AppLanguage language) {
    const bool english = language == AppLanguage::english;
    std::string word;
    switch (venueKind(sport)) {
        case VenueKind::board:
            word = english ? "Board" : "Terč";
            break;
        case VenueKind::court:
            word = english ? "Court" : "Hřiště";
            break;
        case VenueKind::table:
            word = english ? "Table" : "Stůl";
            break;
        case VenueKind::croquetCourt:
            word = english ? "Court" : "Kurt";
            break;
        case VenueKind::gamingStation:
            word = english ? "Gaming station" : "Herní stanice";
            break;
        case VenueKind::other:
            word = english ? "Venue" : "Stanoviště";
            break;
    }
    return word + " " + std::to_string(number);
}

namespace {

// The one filter behind both public lists; feesCount is their only difference. It returns copies,
// so changing an entry does not change the tournament.
std::vector<TournamentMatch> callable(const Tournament& tournament, bool feesCount) {
    // Somebody can have several ready matches at once, in a round robin for instance, so whoever
    // is playing now blocks all their others.
    std::set<std::string> busy;
    for (const auto& match : tournament.matches) {
        if (match.status != MatchStatus::playing) continue;
        if (match.participantAId) busy.insert(*match.participantAId);
        if (match.participantBId) busy.insert(*match.participantBId);
    }
    // In double elimination nothing else is called until the whole first round of the winners'
    // side is completed: with 3 of its 4 matches done, a ready match of the losers' side still
    // waits.
    bool firstWinnersRoundOpen = false;
    if (tournament.system == TournamentSystem::doubleElimination) {
        for (const auto& match : tournament.matches) {
            if (match.bracketSide == BracketSide::winners && match.round == 1 &&
                match.status != MatchStatus::completed) {
                firstWinnersRoundOpen = true;
            }
        }
    }
    std::vector<TournamentMatch> playable;
    for (const auto& match : tournament.matches) {
        if (match.status != MatchStatus::ready || !match.participantAId || !match.participantBId) continue;
        if (busy.contains(*match.participantAId) || busy.contains(*match.participantBId)) continue;
        if (isAway(tournament, match.participantAId) || isAway(tournament, match.participantBId)) continue;
        if (feesCount && tournament.hasEntryFee &&
            (!isPaid(tournament, match.participantAId) || !isPaid(tournament, match.participantBId))) {
            continue;
        }
        if (firstWinnersRoundOpen && (match.bracketSide != BracketSide::winners || match.round != 1)) continue;
        playable.push_back(match);
    }
    // Matches with the same round and position, such as those of different groups, keep their
    // order in the tournament.
    std::stable_sort(playable.begin(), playable.end(), [](const auto& left, const auto& right) {
        return left.round != right.round ? left.round < right.round : left.position < right.position;
    });
    return playable;
}

}  // namespace

std::vector<TournamentMatch> playableMatches(const Tournament& tournament) { return callable(tournament, true); }

std::vector<TournamentMatch> playableMatchesIfPaid(const Tournament& tournament) { return callable(tournament, false); }

std::int64_t remainingMatchCount(const Tournament& tournament) {
    if (tournament.completed) return 0;
    const auto participantCount = static_cast<std::int64_t>(tournament.participants.size());
    std::int64_t count = 0;
    // Later rounds are not drawn yet, so the matches cannot simply be counted. Each scored match
    // puts one participant out: 8 participants need 7 matches, and after 3 of them 4 remain.
    if (tournament.randomDrawEachRound) {
        for (const auto& match : tournament.matches) count += match.scoreA ? 1 : 0;
        return std::max<std::int64_t>(0, participantCount - 1 - count);
    }
    if (tournament.system == TournamentSystem::swiss) {
        // Bye records have no second participant and are not pairings. A
        // pairing of two disqualified participants is closed without a score.
        for (const auto& match : tournament.matches) {
            count += match.status == MatchStatus::completed && match.participantBId ? 1 : 0;
        }
        // Whole division leaves the bye out: 7 participants over 5 rounds make 5 * 3 = 15
        // pairings, also counting rounds not yet paired. The lower bound of 0 keeps a surplus of
        // completed matches from showing as a negative number.
        return std::max<std::int64_t>(0, tournament.swissRounds * (participantCount / 2) - count);
    }
    // The repeat grand final counts only once the losers' champion has forced it.
    for (const auto& match : tournament.matches) {
        const bool unforcedRepeat = match.id == "GF2" && match.status == MatchStatus::waiting;
        count += match.status != MatchStatus::completed && !unforcedRepeat ? 1 : 0;
    }
    return count;
}

std::int64_t playedMatchCount(const Tournament& tournament) {
    std::int64_t count = 0;
    for (const auto& match : tournament.matches) count += match.scoreA && match.participantBId ? 1 : 0;
    return count;
}

// All checks come before the first change, so a StateError leaves the tournament as it was. The
// station and the selected match serve only for their ids; their state is read from the
// tournament, as the caller's copies may be out of date.
TournamentMatch assignNext(Tournament& tournament, const PlayingStation& station,
                           const std::optional<TournamentMatch>& selected) {
    const auto stationAt = std::find_if(tournament.stations.begin(), tournament.stations.end(),
                                        [&](const auto& s) { return s.id == station.id; });
    if (stationAt == tournament.stations.end() || stationAt->status != StationStatus::free) {
        throw StateError("Stanoviště není volné.");
    }
    const auto playable = playableMatches(tournament);
    std::optional<std::string> candidate;
    if (selected) {
        candidate = selected->id;
    } else if (!playable.empty()) {
        candidate = playable.front().id;
    }
    // A selected match must pass the same filter as one chosen automatically, so one whose
    // participant has meanwhile started playing elsewhere is refused.
    const bool callable =
        candidate && std::any_of(playable.begin(), playable.end(), [&](const auto& m) { return m.id == *candidate; });
    if (!callable) {
        // Tells missing fees apart from having nothing to play. One ready match with an unpaid
        // side is enough for the fee message.
        if (tournament.hasEntryFee) {
            for (const auto& match : tournament.matches) {
                if (match.status == MatchStatus::ready &&
                    (!isPaid(tournament, match.participantAId) || !isPaid(tournament, match.participantBId))) {
                    throw StateError(
                        "Zápas nelze nasadit, dokud oba účastníci nemají ve startovní listině označené "
                        "zaplacené startovné.");
                }
            }
        }
        throw StateError("Není dostupný žádný zápas.");
    }
    const auto now = DateTime::now();
    // The index needs no check, since the candidate was found among copies of these very matches.
    auto& match = tournament.matches[matchIndex(tournament, *candidate)];
    match.status = MatchStatus::playing;
    match.stationId = stationAt->id;
    // Without a waiting period the match starts at once. Otherwise startedAt stays empty, which is
    // what allows the countdown and tells the screens that play has not begun.
    match.startedAt = tournament.waitingPeriodMinutes < 1 ? std::optional<DateTime>(now) : std::nullopt;
    match.arrivalDeadline.reset();
    // Station and match refer to each other, so both sides of the link are set together.
    stationAt->status = StationStatus::occupied;
    stationAt->matchId = match.id;
    tournament.updatedAt = now;
    return match;
}

// Works only between the call and the start of play. Calling it again before the start sets a new
// deadline, counted from now.
void startArrivalCountdown(Tournament& tournament, const TournamentMatch& match) {
    if (tournament.waitingPeriodMinutes < 1) throw StateError("Čekací doba není u tohoto turnaje zapnutá.");
    const auto index = calledMatchIndex(tournament, match);
    auto& called = tournament.matches[index];
    if (called.startedAt) throw StateError("Zápas už byl zahájen.");
    const auto now = DateTime::now();
    // Minutes to microseconds: a waiting period of 5 gives 300,000,000.
    called.arrivalDeadline = now.plusMicroseconds(tournament.waitingPeriodMinutes * 60'000'000);
    tournament.updatedAt = now;
}

// Zero and empty mean different things: zero is a countdown that has run out, empty that none is
// running.
std::optional<std::chrono::microseconds> arrivalTimeRemaining(const TournamentMatch& match) {
    if (!match.arrivalDeadline || match.startedAt) return std::nullopt;
    const auto left = match.arrivalDeadline->ticks() - DateTime::now().ticks();
    return std::chrono::microseconds(std::max<std::int64_t>(0, left));
}

// True from the very moment of the deadline, when arrivalTimeRemaining reaches zero. It only
// reports; the match stays called until something else changes it.
bool arrivalTimeExpired(const TournamentMatch& match) {
    if (!match.arrivalDeadline || match.startedAt) return false;
    return DateTime::now() >= *match.arrivalDeadline;
}

// A countdown need not have run. Clearing the deadline ends one that has, and with startedAt set
// both arrival queries stop reporting it.
void confirmMatchStarted(Tournament& tournament, const TournamentMatch& match) {
    auto& called = tournament.matches[calledMatchIndex(tournament, match)];
    const auto now = DateTime::now();
    called.startedAt = now;
    called.arrivalDeadline.reset();
    tournament.updatedAt = now;
}

// How somebody is known to be still in depends on the system: where later matches do not exist
// yet, it goes by who has not dropped out, elsewhere by who stands in an unfinished match. A
// completed tournament has nobody left.
std::set<std::string> activeParticipantIds(const Tournament& tournament) {
    std::set<std::string> active;
    if (tournament.completed) return active;
    // An id without a participant record is kept, as nothing says it was disqualified.
    const auto notDisqualified = [&](const std::string& id) {
        const auto* participant = tournament.participant(id);
        return participant == nullptr || !participant->disqualified;
    };
    // Between two draws the winners stand in no open match, so the active ones are everybody
    // without a lost match. A participant with a bye or not yet drawn therefore stays in.
    if (tournament.randomDrawEachRound) {
        std::set<std::string> losers;
        for (const auto& match : tournament.matches) {
            if (!match.scoreA) continue;
            for (const auto& id : {match.participantAId, match.participantBId}) {
                if (id && id != match.winnerId) losers.insert(*id);
            }
        }
        for (const auto& participant : tournament.participants) {
            if (!participant.disqualified && !losers.contains(participant.id)) active.insert(participant.id);
        }
        return active;
    }
    // A loss puts nobody out in Swiss, so all but the disqualified stay active until the
    // tournament is completed.
    if (tournament.system == TournamentSystem::swiss) {
        for (const auto& participant : tournament.participants) {
            if (!participant.disqualified) active.insert(participant.id);
        }
        return active;
    }
    bool playoffOnly = false;
    if (tournament.system == TournamentSystem::groupsPlayoff) {
        playoffOnly = std::any_of(tournament.matches.begin(), tournament.matches.end(),
                                  [](const auto& m) { return m.stage == TournamentStage::playoff; });
        // Before the playoff is drawn there are two phases. While a group match is open, everybody
        // not disqualified counts; once the groups are over, just the qualifiers do, although no
        // playoff match names them yet.
        if (!playoffOnly) {
            const bool groupsOver = std::all_of(
                tournament.matches.begin(), tournament.matches.end(),
                [](const auto& m) { return m.stage != TournamentStage::group || m.status == MatchStatus::completed; });
            if (groupsOver) {
                const auto qualifiers = playoffQualifierIds(tournament);
                return std::set<std::string>(qualifiers.begin(), qualifiers.end());
            }
            for (const auto& participant : tournament.participants) {
                if (!participant.disqualified) active.insert(participant.id);
            }
            return active;
        }
    }
    // A winner moved on into a later match stays active through it even while the opponent is
    // unknown, and so does a loser sent to the losers' side. Whoever is in no unfinished match is
    // out.
    for (const auto& match : tournament.matches) {
        if (match.status == MatchStatus::completed) continue;
        // Once a playoff exists, a group match left open no longer keeps its participants in.
        if (playoffOnly && match.stage != TournamentStage::playoff) continue;
        for (const auto& id : {match.participantAId, match.participantBId}) {
            if (id && notDisqualified(*id)) active.insert(*id);
        }
    }
    return active;
}

}  // namespace TournamentEngine
}  // namespace arvelo
