#pragma once
// Playing stations and calling matches to them: which matches may be called,
// the arrival countdown and the start of play.

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/domain.h"

namespace arvelo {

// Plural heading over the station list, in the current language.
std::string venuePlural(const std::string& sport);

namespace TournamentEngine {

// "Terč 3" or "Board 3", after the sport and the current language.
std::string stationName(const std::string& sport, std::int64_t number);
// The same in the language named, for texts made for readers of both languages.
std::string stationName(const std::string& sport, std::int64_t number, AppLanguage language);

// Ready matches that can be called now, lowest round and position first.
std::vector<TournamentMatch> playableMatches(const Tournament& tournament);
// The same, as if every entry fee were paid: what the fees alone hold back is
// the difference.
std::vector<TournamentMatch> playableMatchesIfPaid(const Tournament& tournament);
std::int64_t remainingMatchCount(const Tournament& tournament);
// Matches with a score between two participants: a Swiss bye's 1:0 is no match played.
std::int64_t playedMatchCount(const Tournament& tournament);

// Calls the selected match, or the first playable one, to a free station and
// returns the called match as it is now. Throws StateError.
TournamentMatch assignNext(Tournament& tournament, const PlayingStation& station,
                           const std::optional<TournamentMatch>& selected = std::nullopt);
void startArrivalCountdown(Tournament& tournament, const TournamentMatch& match);
// None unless a countdown runs for a match not yet started; never negative.
std::optional<std::chrono::microseconds> arrivalTimeRemaining(const TournamentMatch& match);
bool arrivalTimeExpired(const TournamentMatch& match);
void confirmMatchStarted(Tournament& tournament, const TournamentMatch& match);

// Participants that still have something to play.
std::set<std::string> activeParticipantIds(const Tournament& tournament);

}  // namespace TournamentEngine
}  // namespace arvelo
