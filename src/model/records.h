#pragma once
// The records of one tournament. Plain data; all rules live in the engine.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/date_time.h"
#include "model/enums.h"
#include "model/x01.h"

namespace arvelo {

using Json = nlohmann::ordered_json;
using OptString = std::optional<std::string>;
using OptInt = std::optional<std::int64_t>;

struct SetScore {
    std::int64_t a = 0;
    std::int64_t b = 0;

    Json toJson() const;
    static SetScore fromJson(const Json& object);
    friend bool operator==(const SetScore&, const SetScore&) = default;
};

struct ScoringRule {
    ScoringMode mode = ScoringMode::unrestricted;
    std::int64_t value = 0;
    ScoreDetailMode detailMode = ScoreDetailMode::none;
    std::int64_t setTarget = 0;
    std::int64_t decidingSetTarget = 0;
    bool winByTwo = false;
    std::int64_t setScoreCap = 0;
    std::string unitLabel = "body";

    Json toJson() const;
    // A null pointer or a JSON null gives the default rule.
    static ScoringRule fromJson(const Json* object);
    friend bool operator==(const ScoringRule&, const ScoringRule&) = default;
};

struct Participant {
    std::string id{};
    std::string name{};
    std::vector<std::string> playerIds{};
    bool temporarilyUnavailable = false;
    Gender gender = Gender::unspecified;
    StrengthClass strengthClass = StrengthClass::d;
    bool entryFeePaid = false;
    OptInt highestCheckout{};
    OptInt highestScore{};
    bool firstBingo = false;
    OptInt bullScore{};
    std::vector<std::string> customAchievements{"", "", ""};
    bool disqualified = false;
    OptString disqualificationReason{};

    Json toJson() const;
    static Participant fromJson(const Json& object);
    friend bool operator==(const Participant&, const Participant&) = default;
};

struct PlayingStation {
    std::string id{};
    std::string name{};
    StationStatus status = StationStatus::free;
    OptString matchId{};

    Json toJson() const;
    static PlayingStation fromJson(const Json& object);
    friend bool operator==(const PlayingStation&, const PlayingStation&) = default;
};

struct TournamentMatch {
    std::string id{};
    std::int64_t round = 0;
    std::int64_t position = 0;
    OptString participantAId{};
    OptString participantBId{};
    OptString winnerId{};
    OptInt scoreA{};
    OptInt scoreB{};
    MatchStatus status = MatchStatus::waiting;
    OptString stationId{};
    std::optional<DateTime> startedAt{};
    std::optional<DateTime> arrivalDeadline{};
    std::optional<DateTime> completedAt{};
    BracketSide bracketSide = BracketSide::winners;
    OptString winnerNextMatchId{};
    OptInt winnerNextSlot{};
    OptString loserNextMatchId{};
    OptInt loserNextSlot{};
    OptString loserReference{};
    OptString inputAReference{};
    OptString inputBReference{};
    bool inputAResolved = true;
    bool inputBResolved = true;
    TournamentStage stage = TournamentStage::main;
    OptString groupId{};
    MatchResultType resultType = MatchResultType::regular;
    OptString resultNote{};
    std::vector<SetScore> setScores{};
    // The legs scored at the board, every visit in order; empty for a match
    // whose result was only typed.
    std::vector<ScoredLeg> legs{};

    // Slot 0 is A, slot 1 is B.
    OptString& slot(int s) { return s == 0 ? participantAId : participantBId; }
    const OptString& slot(int s) const { return s == 0 ? participantAId : participantBId; }
    bool& slotResolved(int s) { return s == 0 ? inputAResolved : inputBResolved; }
    bool has(const std::string& participantId) const {
        return participantAId == participantId || participantBId == participantId;
    }

    Json toJson() const;
    static TournamentMatch fromJson(const Json& object);
    friend bool operator==(const TournamentMatch&, const TournamentMatch&) = default;
};

// One visit as the document writes it inside a match's legs; also the form in
// which storage keeps a visit of a match still being played.
Json visitToJson(const ScoredVisit& visit);
// Throws DocumentError.
ScoredVisit visitFromJson(const Json& object);

struct Tournament {
    std::string id{};
    std::string name{};
    DateTime date{};
    std::string sport{};
    ParticipantType participantType = ParticipantType::individual;
    std::int64_t seed = 0;
    std::vector<Participant> participants{};
    std::vector<TournamentMatch> matches{};
    std::vector<PlayingStation> stations{};
    ScoringRule scoringRule{};
    TournamentSystem system = TournamentSystem::singleElimination;
    BracketLayout bracketLayout = BracketLayout::leftToRight;
    GrandFinalMode grandFinalMode = GrandFinalMode::resetIfLoserWins;
    std::optional<ScoringRule> grandFinalScoringRule{};
    std::int64_t winPoints = 3;
    std::int64_t drawPoints = 1;
    std::int64_t lossPoints = 0;
    bool volleyballTablePoints = false;
    bool randomDrawEachRound = false;
    std::int64_t swissRounds = 0;
    std::int64_t groupCount = 0;
    std::int64_t advancePerGroup = 0;
    bool manualPlayoffSeeding = false;
    bool hasEntryFee = false;
    std::int64_t waitingPeriodMinutes = 0;
    bool bestWomanAward = false;
    OptString bestWomanParticipantId{};
    std::string customAchievementLabel = "Volitelné";
    std::map<std::string, std::string> statisticWinners{};
    bool completed = false;
    DateTime updatedAt{};
    // Absent when matches are not scored at the board.
    std::optional<X01Settings> x01{};

    // 0 without matches, else the largest round of all matches.
    std::int64_t rounds() const;
    // The first record with that id, or nullptr (also for an absent id).
    // The pointer is valid only until the list changes.
    const Participant* participant(const OptString& id) const;
    Participant* participant(const OptString& id);
    const TournamentMatch* match(const OptString& id) const;
    TournamentMatch* match(const OptString& id);

    Json toJson() const;
    // The same tree with the participants, matches and stations left empty:
    // what a save compares as a whole before it compares those lists element
    // by element.
    Json toJsonWithoutLists() const;
    std::string encode() const;
    // Throw DocumentError; never return a partial record.
    static Tournament fromJson(const Json& object);
    static Tournament decode(std::string_view text);

    friend bool operator==(const Tournament&, const Tournament&) = default;
};

// One row of the standings: places placeFrom to placeTo are shared.
struct StandingEntry {
    OptString participantId{};
    std::int64_t placeFrom = 0;
    std::int64_t placeTo = 0;

    // "5." or "5.–8."
    std::string label() const;
    friend bool operator==(const StandingEntry&, const StandingEntry&) = default;
};

// One row of a points table.
struct RoundRobinStanding {
    std::string participantId{};
    std::int64_t played = 0;
    std::int64_t wins = 0;
    std::int64_t draws = 0;
    std::int64_t losses = 0;
    std::int64_t scoreFor = 0;
    std::int64_t scoreAgainst = 0;
    std::int64_t points = 0;
    std::int64_t buchholz = 0;
    friend bool operator==(const RoundRobinStanding&, const RoundRobinStanding&) = default;
};

}  // namespace arvelo
